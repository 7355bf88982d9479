"""The panel beside the screen: its sizing figures are the batch mode's for
the same problem and pipe, in US units and in SI, its SI results the US ones
converted, the limits mark the sizes that meet them, and the charts (a
liquid's gradients, a gas's outlet by each method) are drawn where the batch
mode's figures put them, read back from the page."""

import csv
import io
import math
import os
import subprocess
import tempfile

import page
import problems_test


def native_csv_rows(csv_text, units="us"):
    """The native batch mode's csv rows (dicts) for a batch file."""
    binary = os.path.join(os.path.dirname(os.path.abspath(page.SCREEN_SCRIPT)), "torvex")
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "in.csv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(csv_text)
        run = subprocess.run([binary, "--batch", path, "--format", "csv", "--units", units],
                             capture_output=True, check=True)
    lines = run.stdout.decode("utf-8").splitlines()
    header = lines[0].split(",")
    return [dict(zip(header, line.split(","))) for line in lines[1:]]


def with_inside_diameter(csv_text, inside):
    header, row = csv_text.split("\r\n")[:2]
    columns = header.split(",")
    cells = row.split(",")
    cells[columns.index("inside_diameter")] = inside
    return header + "\r\n" + ",".join(cells) + "\r\n"


def with_column(csv_text, column, value):
    """The batch file with a column added to its header and its one row."""
    header, row = csv_text.split("\r\n")[:2]
    return header + "," + column + "\r\n" + row + "," + value + "\r\n"


# The input columns in SI: si = (us + offset) x factor, the exact factors of
# NIST SP 811, appendix B; the flow rate by road (the gas's in SCFM).
SI_INPUTS = {
    "temperature": (1 / 1.8, -32),  # deg F to deg C
    "pressure": (6.894757293168, 0),  # psi to kPa
    "inside_diameter": (25.4, 0),  # in to mm
    "roughness": (25.4, 0),
    "line_length": (0.3048, 0),  # ft to m
}
# gpm and SCFM to m3/h, lb/hr to kg/h, by road and flow units.
SI_FLOW = {("liquid", ""): 3.785411784e-3 * 60, ("gas", ""): 0.028316846592 * 60,
           ("gas", "1"): 0.028316846592 * 60, ("gas", "2"): 0.45359237}


def in_si(csv_text):
    """The batch file with the inputs of each row in SI units."""
    header, *rows = [line for line in csv_text.split("\r\n") if line]
    columns = header.split(",")
    lines = [header]
    for row in rows:
        cells = dict(zip(columns, row.split(",")))
        flow = SI_FLOW[(cells["road"], cells.get("flow_units", ""))]
        factors = dict(SI_INPUTS, flow_rate=(flow, 0))
        for column in columns:
            if column in factors and cells[column]:
                factor, offset = factors[column]
                cells[column] = "%.10g" % ((float(cells[column]) + offset) * factor)
        lines.append(",".join(cells[column] for column in columns))
    return "\r\n".join(lines) + "\r\n"


def chart_batch_file(csv_text, chart):
    """The one-row batch file as a row for each of the (US) chart's lines
    and flows, in order: the line's inside diameter, or its gas_method, at
    that flow rate."""
    header, row = csv_text.split("\r\n")[:2]
    columns = header.split(",")
    gas = "gas_method" in chart["lines"][0]
    rows = []
    for line in chart["lines"]:
        for flow in chart["flows"]:
            cells = row.split(",")
            cells[columns.index("flow_rate")] = repr(flow)
            if gas:
                cells.append(line["gas_method"])
            else:
                cells[columns.index("inside_diameter")] = repr(line["inside_diameter"])
            rows.append(",".join(cells))
    return header + (",gas_method" if gas else "") + "\r\n" + "\r\n".join(rows) + "\r\n"


def chart_svg(browser):
    return browser.js("return document.getElementById('chart').outerHTML")


def assert_near(test, figure, cell, what):
    """A figure against the batch mode's cell of it in SI: the inputs went
    through SI and back, so the two may differ in the last bits of a float."""
    if cell in ("", "yes", "no"):
        test.assertEqual(figure, cell or None, what)
    else:
        test.assertLess(abs(figure / float(cell) - 1), 1e-5, what)


def sizes_by(panel):
    return {s["nominal"]: s for s in panel["sizes"]}


def sizing_header(browser):
    return browser.js("""return [...document.querySelectorAll("#sizing thead th")].filter((c) => !c.hidden)
                             .map((c) => c.textContent.replace(/\\s+/g, " ").trim());""")


# The DN ASME B36.10M gives beside each size in inches nominal.
DN_OF_NPS = {"1/8": 6, "1/4": 8, "3/8": 10, "1/2": 15, "3/4": 20, "1": 25, "1 1/4": 32, "1 1/2": 40, "2": 50,
             "2 1/2": 65, "3": 80, "3 1/2": 90, "4": 100, "5": 125, "6": 150, "8": 200, "10": 250, "12": 300,
             "14": 350, "16": 400, "18": 450, "20": 500, "22": 550, "24": 600, "26": 650, "28": 700,
             "30": 750, "32": 800, "34": 850, "36": 900}


# The row of the sizing table for a size in inches nominal; in SI the table
# names it by its DN.
def sizing_row(browser, nominal):
    rows = browser.js("""return [...document.querySelectorAll("#sizing tbody tr")].map(
                             (r) => [...r.cells].map((c) => c.textContent));""")
    return next(r for r in rows if r[0] in (nominal, "DN%d" % DN_OF_NPS[nominal]))


def marked_sizes(browser):
    return [tuple(m) for m in browser.js("""return [...document.querySelectorAll("#sizing tbody tr")].map(
                                              (r) => [r.cells[0].textContent, r.classList.contains("meets")]);""")]


def axis_titles(browser):
    """The chart's x and y axis titles."""
    return browser.js("""return [...document.querySelectorAll("#chart text")].map((t) => t.textContent)
                             .filter((t) => t.includes(", "));""")


def legend(browser):
    return browser.js("""return [...document.querySelectorAll("#chart text")].filter(
                             (t) => +t.getAttribute("x") > +document.getElementById("chart").dataset.right)
                             .map((t) => t.textContent);""")


def line_vertices(browser, index):
    """The drawn points of a line of the chart, from its polylines and lone
    points, in order."""
    return browser.js("""return [...document.querySelectorAll('#chart [data-line="' + arguments[0] + '"]')].flatMap(
        (e) => e.tagName === "circle" ? [[+e.getAttribute("cx"), +e.getAttribute("cy")]]
             : e.getAttribute("points").split(" ").map((p) => p.split(",").map(Number)));""", index)


class ChartScale:
    """The chart's scale as it keeps it: flow on a log scale across the plot,
    the values on a log or a linear one up it."""

    def __init__(self, data):
        self.x0, self.x1 = float(data["x0"]), float(data["x1"])
        self.y0, self.y1 = float(data["y0"]), float(data["y1"])
        self.log = data["yLog"] == "true"
        self.left, self.right = float(data["left"]), float(data["right"])
        self.top, self.bottom = float(data["top"]), float(data["bottom"])

    def position_of(self, flow, value):
        """Where a flow and a value are drawn, in the chart's coordinates."""
        across = math.log(flow / self.x0) / math.log(self.x1 / self.x0)
        up = (math.log(value / self.y0) / math.log(self.y1 / self.y0) if self.log
              else (value - self.y0) / (self.y1 - self.y0))
        return (self.left + across * (self.right - self.left), self.bottom - up * (self.bottom - self.top))


def chart_scale(browser):
    return ChartScale(browser.js("return Object.assign({}, document.getElementById('chart').dataset)"))


def batch_figure(cell):
    return float(cell) if cell not in ("", "yes", "no") else (cell or None)


GAS_METHODS = ("inlet_density", "isothermal", "weymouth", "panhandle_a", "panhandle_b")
METHOD_COLUMNS = ("outlet_pressure", "method_pressure_drop", "choked", "max_flow")


class PanelTest(page.PageTest):
    def setUp(self):
        super().setUp()
        self.browser.js("document.getElementById('problems').open = true")

    def open_row(self, identifier, road, csv_text):
        """A kept problem's row opened from the starting menu."""
        self.browser.run_script("key Enter\n")
        self.browser.js("torvex.openProblem(arguments[0])", {"identifier": identifier, "road": road, "csv": csv_text})
        self.browser.settle()

    def test_the_sizing_figures_are_the_batch_modes(self):
        browser = self.browser
        for index, (road, identifier, script) in enumerate(problems_test.PROBLEMS):
            with self.subTest(road=road):
                if index > 0:
                    browser.run_script("key F10\n")
                    browser.click("run-again")
                    browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())
                browser.run_script(script)
                panel = browser.js("return torvex.panel()")
                self.assertEqual(panel["road"], road)
                self.assertEqual(panel["schedule"], "40")
                browser.click("save-problem")
                csv_text = browser.js("return torvex.saved()")[-1]["csv"]
                sizes = {s["nominal"]: s for s in panel["sizes"]}
                # The problem's own pipe is marked when it is one of the
                # schedule's: the liquid's 3.068 in, not the gas's 3 in.
                current = [s["nominal"] for s in panel["sizes"] if s["current"]]
                self.assertEqual(current, ["3"] if road == "liquid" else [])
                # Its figures, and those of the schedule's 2 in pipe (2.067 in).
                for size, inside in [(c, None) for c in current] + [("2", "2.067")]:
                    batch = native_csv_rows(with_inside_diameter(csv_text, inside) if inside else csv_text)[0]
                    figures = sizes[size]
                    for column in ("velocity", "pressure_gradient", "total_pressure_drop") + (
                            ("loss_percent", "sonic_percent") if road == "gas" else ()):
                        self.assertEqual(figures[column], float(batch[column]), (size, column))

    def test_the_si_toggle_converts_the_sizing_table_as_the_batch_mode_does(self):
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[0][2])
        browser.click("save-problem")
        csv_text = browser.js("return torvex.saved()")[-1]["csv"]
        panel = browser.js("return torvex.panel()")
        si = {r["column"]: r for r in panel["si"]}
        # 1 ft = 0.3048 m; 1 psi = 6.894757 kPa.
        self.assertAlmostEqual(si["velocity"]["si"], si["velocity"]["us"] * 0.3048, delta=1e-5)
        self.assertEqual(si["velocity"]["si_unit"], "m/s")
        self.assertAlmostEqual(si["total_pressure_drop"]["si"], si["total_pressure_drop"]["us"] * 6.894757,
                               delta=1e-3)
        self.assertTrue(browser.js("return document.getElementById('si-results').hidden"))
        self.assertEqual(sizing_header(browser), ["Size", "Sch.", "ID, in", "ft/s", "psi/100 ft", "drop, psi"])

        browser.click("panel-si")
        self.assertFalse(browser.js("return document.getElementById('si-results').hidden"))
        self.assertEqual(sizing_header(browser), ["Size", "Sch.", "ID, mm", "m/s", "kPa/100 m", "drop, kPa"])
        # The 2 in row against the batch mode's --units si for the problem on
        # that pipe, its inputs given in SI. They go through SI and back, so
        # the two may differ in the last bits of a float.
        batch = native_csv_rows(in_si(with_inside_diameter(csv_text, "2.067")), "si")[0]
        figures = {s["nominal"]: s for s in panel["sizes"]}["2"]["si"]
        self.assertAlmostEqual(figures["inside_diameter"], 52.5018, delta=1e-4)  # 2.067 x 25.4
        for column in ("inside_diameter", "velocity", "pressure_gradient", "total_pressure_drop"):
            assert_near(self, figures[column], batch[column], column)
        # The table shows those figures as an engineer quotes them: the
        # inside diameter to a tenth of a millimetre, the rest to three
        # significant figures.
        row = sizing_row(browser, "2")
        self.assertEqual(row[2:6], ["52.5"] + [page.quoted(figures[c]) for c in
                                               ("velocity", "pressure_gradient", "total_pressure_drop")])

        # A gradient limit, in the units shown (kPa/100 m): the sizes from
        # the first under it up.
        self.assertEqual(browser.js("""return document.querySelector("#limit-gradient + .unit").textContent"""),
                         "kPa/100 m")
        browser.driver.find_element(page.By.ID, "limit-gradient").send_keys("100")
        # In SI each size is named by its DN.
        expected = [("DN%d" % DN_OF_NPS[s["nominal"]], s["si"]["pressure_gradient"] <= 100) for s in panel["sizes"]]
        self.assertEqual(marked_sizes(browser), expected)
        self.assertIn(("DN90", True), expected)
        self.assertIn(("DN80", False), expected)
        # Back in US units the same limit reads as psi/100 ft.
        browser.click("panel-si")
        self.assertEqual(marked_sizes(browser), [(s["nominal"], s["pressure_gradient"] <= 100) for s in panel["sizes"]])

    def test_the_gradient_chart_has_its_point_where_the_figures_put_it(self):
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[0][2])
        panel = browser.js("return torvex.panel()")
        chart = panel["chart"]
        self.assertEqual((chart["quantity"], chart["log_values"]), ("pressure_gradient", True))
        self.assertEqual(axis_titles(browser), ["flow rate, gpm", "pressure gradient, psi/100 ft"])
        # The problem's 3 in pipe (3.068 in) and the schedule's sizes either side.
        self.assertEqual([line["label"] for line in chart["lines"]], ["2.469 in", "3.068 in", "3.548 in"])
        # The legend names them as the sizing table does.
        self.assertEqual(legend(browser), ["2 1/2 in sch 40", "3 in sch 40", "3 1/2 in sch 40"])
        gradient = {r["column"]: r for r in panel["si"]}["pressure_gradient"]["us"]
        self.assertEqual(chart["point"], [250, gradient])
        scale = chart_scale(browser)
        point = browser.js("""const p = document.getElementById("chart-point");
                              return [+p.getAttribute("cx"), +p.getAttribute("cy")];""")
        self.assertAtPosition(point, scale.position_of(250, gradient))
        # Each line's vertices at its figures.
        for index, line in enumerate(chart["lines"]):
            drawn = [(f, v) for f, v in zip(chart["flows"], line["values"]) if v is not None and v > 0]
            read = line_vertices(browser, index)
            self.assertEqual(len(read), len(drawn), line["label"])
            for (f, v), vertex in zip(drawn, read):
                self.assertAtPosition(vertex, scale.position_of(f, v))

    def test_the_legend_names_a_diameter_that_is_no_size_of_the_schedule(self):
        # 3.000 in lies between 2 1/2 in (2.469 in) and 3 in (3.068 in)
        # schedule 40; 3 in is 76.2 mm.
        browser = self.browser
        kept = ("road,identifier,flow_rate,inside_diameter,line_length\r\n"
                "liquid,ODD PIPE,250,3,500\r\n")
        self.open_row("ODD PIPE", "liquid", kept)
        browser.wait_for(lambda: len(legend(browser)) == 3)
        self.assertEqual(legend(browser), ["2 1/2 in sch 40", "ID 3.000 in", "3 in sch 40"])
        browser.click("panel-si")
        self.assertEqual(legend(browser), ["DN65 sch 40", "ID 76.2 mm", "DN80 sch 40"])

    def test_the_gas_chart_is_the_batch_modes_outlet_by_each_method(self):
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[1][2])
        panel = browser.js("return torvex.panel()")
        browser.click("save-problem")
        csv_text = browser.js("return torvex.saved()")[-1]["csv"]
        chart = panel["chart"]
        self.assertEqual((chart["quantity"], chart["log_values"]), ("outlet_pressure", False))
        self.assertEqual(axis_titles(browser), ["flow rate, SCFM", "outlet pressure, psia"])
        self.assertEqual([line["gas_method"] for line in chart["lines"]], list(GAS_METHODS))
        self.assertEqual(legend(browser), list(GAS_METHODS))
        # The flows a quarter to four times the problem's 1000 SCFM.
        self.assertEqual((chart["flows"][0], chart["flows"][8], chart["flows"][-1]), (250, 1000, 4000))
        choked_points = self.assertChartIsTheBatchModes(csv_text, chart)
        # The line chokes at the higher flows by every method, at the
        # problem's own by some.
        self.assertGreater(choked_points, 0)
        self.assertEqual(sum(line["values"][-1] is None for line in chart["lines"]), len(GAS_METHODS))
        # The problem's flow marked; the default method chokes there, so no
        # point, but a ring on each line that has an outlet at it.
        self.assertEqual(chart["point"], [1000, None])
        self.assertFalse(browser.js("return document.getElementById('chart-point') !== null"))
        rings = browser.js("return document.querySelectorAll('#chart circle.at-flow').length")
        self.assertEqual(rings, sum(line["values"][8] is not None for line in chart["lines"]))
        self.assertGreater(rings, 0)

    def assertChartIsTheBatchModes(self, csv_text, chart):
        """Each gas method's line: its values the batch mode's outlet_pressure
        (run in the page on a row of that gas_method at each of the chart's
        flows), a choked point (no outlet) left out, every other drawn where
        the batch's figure puts it. Returns how many points choke."""
        browser = self.browser
        result = browser.batch(chart_batch_file(csv_text, chart), "csv")
        self.assertEqual((result["status"], result["errors"]), (0, ""))
        batch = list(csv.DictReader(io.StringIO(result["output"])))
        scale = chart_scale(browser)
        choked_points = 0
        for index, line in enumerate(chart["lines"]):
            with self.subTest(method=line["gas_method"]):
                answers = batch[index * len(chart["flows"]):(index + 1) * len(chart["flows"])]
                self.assertEqual({a["gas_method"] for a in answers}, {line["gas_method"]})
                outlets = [float(a["outlet_pressure"]) if a["outlet_pressure"] else None for a in answers]
                self.assertEqual(line["values"], outlets)
                choked_points += sum(a["choked"] == "yes" for a in answers)
                self.assertEqual([a["choked"] == "yes" for a in answers], [v is None for v in outlets])
                drawn = [(f, v) for f, v in zip(chart["flows"], outlets) if v is not None]
                read = line_vertices(browser, index)
                self.assertEqual(len(read), len(drawn))
                for (f, v), vertex in zip(drawn, read):
                    self.assertAtPosition(vertex, scale.position_of(f, v))
        return choked_points

    def test_the_gas_chart_in_lb_per_hour(self):
        # A gas problem whose flow is in lb/hr (flow units 2), opened as a
        # kept one: each of the chart's flows is the mass flow, the standard
        # volume flow following it as the batch mode has it.
        browser = self.browser
        kept = ("road,identifier,flow_units,temperature,flow_rate,inside_diameter,line_length\r\n"
                "gas,AIR LBHR,2,60,3000,3,100\r\n")
        self.open_row("AIR LBHR", "gas", kept)
        panel = browser.js("return torvex.panel()")
        chart = panel["chart"]
        self.assertEqual((panel["road"], chart["flow_unit"], chart["flows"][8]), ("gas", "lb/hr", 3000))
        self.assertEqual(axis_titles(browser), ["flow rate, lb/hr", "outlet pressure, psia"])
        self.assertChartIsTheBatchModes(kept, chart)
        # The lines fall as the flow grows.
        for line in chart["lines"]:
            drawn = [v for v in line["values"] if v is not None]
            self.assertEqual(drawn, sorted(drawn, reverse=True), line["gas_method"])
            self.assertGreater(len(drawn), 2, line["gas_method"])
        # In SI the flows in kg/h: 3000 lb/hr x 0.45359237.
        browser.click("panel-si")
        si = browser.js("return torvex.panel()")["chart"]["si"]
        self.assertEqual(axis_titles(browser), ["flow rate, kg/h", "outlet pressure, kPa absolute"])
        self.assertAlmostEqual(si["flows"][8], 1360.77711, delta=1e-3)
        self.assertIsNotNone(si["point"][1])
        self.assertSiChartIsTheBatchModes(kept, chart, si)

    def test_the_chart_follows_the_si_toggle(self):
        # In SI the chart is the US one as --units si converts it: each of its
        # values the batch mode's in SI for a row of that line at that flow
        # (the inputs given in SI), drawn where that figure puts it on the SI
        # axes. Back in US units the US chart is drawn again as it was. The
        # flows 250 gpm and 1000 SCFM in m3/h (x 0.003785411784 x 60 and
        # x 0.028316846592 x 60), the liquid's pipes 2.469, 3.068 and 3.548 in
        # in mm (x 25.4).
        cases = [
            (0, ["flow rate, m3/h", "pressure gradient, kPa/100 m"], 56.78117676,
             ["62.7126 mm", "77.9272 mm", "90.1192 mm"], ["DN65 sch 40", "DN80 sch 40", "DN90 sch 40"]),
            (1, ["flow rate, standard m3/h", "outlet pressure, kPa absolute"], 1699.01079552,
             list(GAS_METHODS), list(GAS_METHODS)),
        ]
        browser = self.browser
        for index, titles, flow, labels, names in cases:
            road = problems_test.PROBLEMS[index][0]
            with self.subTest(road=road):
                if index > 0:
                    browser.run_script("key F10\n")
                    browser.click("run-again")
                    browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())
                browser.run_script(problems_test.PROBLEMS[index][2])
                browser.click("save-problem")
                csv_text = browser.js("return torvex.saved()")[-1]["csv"]
                us = browser.js("return torvex.panel()")["chart"]
                us_svg, us_titles = chart_svg(browser), axis_titles(browser)

                browser.click("panel-si")
                chart = browser.js("return torvex.panel()")["chart"]["si"]
                self.assertEqual(axis_titles(browser), titles)
                self.assertEqual(legend(browser), names)
                self.assertEqual([line["label"] for line in chart["lines"]], labels)
                self.assertAlmostEqual(chart["flows"][8], flow, delta=flow * 1e-7)
                self.assertEqual(chart["point"][0], chart["flows"][8])
                self.assertSiChartIsTheBatchModes(csv_text, us, chart)
                browser.click("panel-si")
                self.assertEqual(axis_titles(browser), us_titles)
                self.assertEqual(chart_svg(browser), us_svg)

    def assertSiChartIsTheBatchModes(self, csv_text, us, chart):
        """The SI chart (of the US chart `us`): each value the batch mode's in
        SI (--units si, the inputs in SI) for a row of that line at that flow,
        drawn where that figure puts it on the chart's SI scale, the
        problem's point among them."""
        browser = self.browser
        batch = native_csv_rows(in_si(chart_batch_file(csv_text, us)), "si")
        scale = chart_scale(browser)
        for number, line in enumerate(chart["lines"]):
            answers = batch[number * len(chart["flows"]):(number + 1) * len(chart["flows"])]
            for f, v, answer in zip(chart["flows"], line["values"], answers):
                assert_near(self, f, answer["flow_rate"], (line["label"], "flow_rate"))
                assert_near(self, v, answer[chart["quantity"]], (line["label"], f))
            drawn = [(f, v) for f, v in zip(chart["flows"], line["values"]) if v is not None and v > 0]
            read = line_vertices(browser, number)
            self.assertEqual(len(read), len(drawn), line["label"])
            for (f, v), vertex in zip(drawn, read):
                self.assertAtPosition(vertex, scale.position_of(f, v))
        # The point: on the problem's own line (its pipe, or the screen's own
        # gas method) at the problem's flow, the batch's figure there.
        own = next(i for i, line in enumerate(chart["lines"]) if line["current"])
        at = chart["flows"].index(chart["point"][0])
        self.assertEqual(at, len(chart["flows"]) // 2)
        self.assertEqual(chart["point"][1], chart["lines"][own]["values"][at])
        assert_near(self, chart["point"][1], batch[own * len(chart["flows"]) + at][chart["quantity"]], "point")
        point = browser.js("""const p = document.getElementById("chart-point");
                              return p && [+p.getAttribute("cx"), +p.getAttribute("cy")];""")
        if chart["point"][1] is None:
            self.assertIsNone(point)
        else:
            self.assertAtPosition(point, scale.position_of(*chart["point"]))

    def assertAtPosition(self, drawn, expected):
        """A point drawn within a hundredth of a pixel (the chart's rounding)."""
        self.assertLessEqual(max(abs(d - e) for d, e in zip(drawn, expected)), 0.0051, (drawn, expected))

    def test_the_gas_methods_are_the_batch_modes(self):
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[0][2])
        self.assertEqual(browser.js("return torvex.panel()")["methods"], [])
        self.assertTrue(browser.js("return document.getElementById('gas-methods').hidden"))

        browser.run_script("key F10\n")
        browser.click("run-again")
        browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())
        browser.run_script(problems_test.PROBLEMS[1][2])
        panel = browser.js("return torvex.panel()")
        browser.click("save-problem")
        csv_text = browser.js("return torvex.saved()")[-1]["csv"]
        self.assertEqual([m["gas_method"] for m in panel["methods"]], list(GAS_METHODS))
        for figures in panel["methods"]:
            with self.subTest(method=figures["gas_method"]):
                batch = native_csv_rows(with_column(csv_text, "gas_method", figures["gas_method"]))[0]
                for column in METHOD_COLUMNS:
                    self.assertEqual(figures[column], batch_figure(batch[column]), column)
        shown = browser.js("""return [...document.querySelectorAll("#gas-methods tbody tr")].map(
                                  (r) => r.cells[0].textContent);""")
        self.assertEqual(shown, list(GAS_METHODS))

        # In SI, as --units si gives them (its inputs in SI), the table in kPa
        # and m3/h; the sizing table's percentages as they are.
        browser.click("panel-si")
        self.assertEqual(sizing_header(browser)[-2:], ["loss %", "sonic %"])
        for size in panel["sizes"]:
            self.assertEqual((size["si"]["loss_percent"], size["si"]["sonic_percent"]),
                             (size["loss_percent"], size["sonic_percent"]))
        self.assertEqual(sizing_row(browser, "3")[6], page.quoted(sizes_by(panel)["3"]["loss_percent"]))
        self.assertEqual(browser.js("""return [...document.querySelectorAll("#gas-methods thead th")].map(
                                           (c) => c.textContent.replace(/\\s+/g, " ").trim());"""),
                         ["Gas method", "outlet (abs.), kPa", "drop, kPa", "choked", "max flow, m3/h"])
        rows = browser.js("""return [...document.querySelectorAll("#gas-methods tbody tr")].map(
                                 (r) => [...r.cells].map((c) => c.textContent));""")
        for figures, row in zip(panel["methods"], rows):
            with self.subTest(method=figures["gas_method"], units="si"):
                batch = native_csv_rows(in_si(with_column(csv_text, "gas_method", figures["gas_method"])), "si")[0]
                for column in METHOD_COLUMNS:
                    assert_near(self, figures["si"][column], batch[column], column)
                self.assertEqual(row[1], "" if figures["si"]["outlet_pressure"] is None
                                 else page.quoted(figures["si"]["outlet_pressure"]))

    def shown_sizes(self):
        return self.browser.js("""return [...document.querySelectorAll("#sizing tbody tr")]
                                      .filter((r) => r.getClientRects().length > 0).map((r) => r.cells[0].textContent);""")

    def answer(self):
        return self.browser.js("return document.getElementById('sizing-answer').textContent")

    def set_limit(self, element_id, text):
        field = self.browser.driver.find_element(page.By.ID, element_id)
        field.clear()
        field.send_keys(text)

    def test_the_sizing_table_states_its_answer_and_shows_the_sizes_around_it(self):
        # 250 gpm is 0.557 ft3/s: in the 3 in pipe (3.068 in, 0.05134 ft2)
        # 10.85 ft/s, in the 3 1/2 in (3.548 in, 0.06866 ft2) 8.11 ft/s; a
        # limit of 10 ft/s is first met by 3 1/2 in.
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[0][2])
        sizes = [s["nominal"] for s in browser.js("return torvex.panel()")["sizes"]]
        cases = [
            ({}, "Set a limit to find the smallest size of schedule 40 that meets it.", "3"),
            ({"limit-velocity": "10"}, "Smallest meeting the limits: 3 1/2 in schedule 40", "3 1/2"),
            ({"limit-velocity": "10", "limit-drop": "0"}, "No size of schedule 40 meets the limits.",
             sizes[-3]),
        ]
        for limits, sentence, centre in cases:
            with self.subTest(limits=limits):
                for element_id in ("limit-gradient", "limit-velocity", "limit-drop"):
                    self.set_limit(element_id, limits.get(element_id, ""))
                self.assertEqual(self.answer(), sentence)
                # The answer (or the problem's pipe) and two sizes either side.
                at = sizes.index(centre)
                self.assertEqual(self.shown_sizes(), sizes[at - 2:at + 3])
        # All of them a click away, and back.
        browser.click("sizing-all")
        self.assertEqual(self.shown_sizes(), sizes)
        browser.click("sizing-all")
        self.assertEqual(len(self.shown_sizes()), 5)

    def test_a_gas_line_that_cannot_carry_the_flow_is_never_the_answer(self):
        # 1000 SCFM of air at 14.696 psia chokes the smaller pipes. With a
        # limit any line meets, the answer is the smallest size the batch
        # mode does not find choked (its choked column, inlet_density), and
        # the sizes it finds choked are struck through.
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[1][2])
        browser.click("save-problem")
        csv_text = browser.js("return torvex.saved()")[-1]["csv"]
        self.set_limit("limit-drop", "1000000")
        sizes = browser.js("return torvex.panel()")["sizes"]
        rows = "".join(with_column(with_inside_diameter(csv_text, repr(s["inside_diameter"])), "gas_method",
                                   "inlet_density").split("\r\n", 1)[1] for s in sizes)
        header = with_column(csv_text, "gas_method", "inlet_density").split("\r\n")[0]
        choked = [r["choked"] == "yes" for r in native_csv_rows(header + "\r\n" + rows)]
        self.assertIn(True, choked)
        first = choked.index(False)
        self.assertEqual(self.answer(), "Smallest meeting the limits: %s in schedule 40" % sizes[first]["nominal"])
        failing = browser.js("""return [...document.querySelectorAll("#sizing tbody tr")].map(
                                    (r) => r.classList.contains("fails"));""")
        self.assertEqual(failing, choked)
        # The problem's own 3 in pipe chokes at this flow (the panel's gas
        # methods say so too), so it is not the answer.
        self.assertTrue(choked[[s["nominal"] for s in sizes].index("3")])

    def test_the_limits_their_units_and_the_schedule_outlast_a_reload(self):
        browser = self.browser
        self.set_limit("limit-velocity", "3")
        browser.click("panel-si")
        self.set_limit("limit-gradient", "100")
        schedule = browser.driver.find_element(page.By.ID, "panel-schedule")
        page.Select(schedule).select_by_visible_text("80")
        browser.driver.refresh()
        browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())
        self.assertEqual(browser.js("""return ["limit-gradient", "limit-velocity", "limit-drop"].map(
                                           (id) => document.getElementById(id).value)"""), ["100", "3", ""])
        self.assertTrue(browser.js("return document.getElementById('panel-si').checked"))
        self.assertEqual(page.Select(browser.driver.find_element(page.By.ID, "panel-schedule"))
                         .first_selected_option.text, "80")
        # The problem worked with them: its sizes are schedule 80's, the
        # limits read in SI (3 m/s is 9.84 ft/s).
        browser.run_script(problems_test.PROBLEMS[0][2])
        panel = browser.js("return torvex.panel()")
        self.assertEqual(panel["schedule"], "80")
        first = next(s["nominal"] for s in panel["sizes"]
                     if s["si"]["velocity"] <= 3 and s["si"]["pressure_gradient"] <= 100)
        # In SI the size is named by its DN (ASME B36.10M), as the line
        # screen names it.
        self.assertEqual(self.answer(), "Smallest meeting the limits: DN%d schedule 80" % DN_OF_NPS[first])
        # And so is every size of the table.
        named = browser.js("""return [...document.querySelectorAll("#sizing tbody tr")].map(
                                  (r) => r.cells[0].textContent);""")
        self.assertEqual(named, ["DN%d" % DN_OF_NPS[s["nominal"]] for s in panel["sizes"]])

    def test_a_choked_line_is_warned_of(self):
        # The gas problem chokes by some methods and not by others (the batch
        # says which): the page names those and marks their rows alone.
        browser = self.browser
        browser.run_script(problems_test.PROBLEMS[1][2])
        browser.click("save-problem")
        csv_text = browser.js("return torvex.saved()")[-1]["csv"]
        choked = [m for m in GAS_METHODS
                  if native_csv_rows(with_column(csv_text, "gas_method", m))[0]["choked"] == "yes"]
        self.assertIn("isothermal", choked)
        self.assertLess(len(choked), len(GAS_METHODS))
        panel = browser.js("return torvex.panel()")
        self.assertEqual([m["gas_method"] for m in panel["methods"] if m["choked"] == "yes"], choked)
        self.assertFalse(browser.js("return document.getElementById('choked-warning').hidden"))
        warning = browser.js("return document.getElementById('choked-warning').textContent")
        self.assertTrue(warning.startswith("Choked flow by " + ", ".join(choked) + ":"), warning)
        marked = browser.js("""return [...document.querySelectorAll("#gas-methods tbody tr.choked")].map(
                                   (r) => r.cells[0].textContent);""")
        self.assertEqual(marked, choked)


if __name__ == "__main__":
    page.main()
