"""The batch mode in the page: torvex.batch and a file dropped on the page
or chosen give the native binary's outputs byte for byte, with its messages;
the rows that failed are listed by line and column; a long file moves the
progress bar."""

import base64
import json
import os
import re
import subprocess
import tempfile

import page

# Liquid and gas rows (scfm and lb/hr), fittings, a quoted identifier with a
# comma, quotes and a letter beyond ASCII, CR LF line ends, and two rows that
# fail: one on its essential diameter, one on a number the form refuses.
PROBLEMS = (
    "road,identifier,flow_rate,specific_gravity,temperature,viscosity,inside_diameter,line_length,"
    "fittings,pressure,flow_units\r\n"
    "liquid,2 inch,150,,,,2.067,400,7:2 23:6,,\r\n"
    'liquid,"Pompe \u00e9, ""3""",250,.85,68,2.5,3.068,500,,,\r\n'
    "gas,air main,1000,,60,,3.068,100,,100,scfm\r\n"
    "gas,steam lb/hr,4579.8,,60,,3.068,100,,100,lb/hr\r\n"
    "liquid,no diameter,150,,,,0,400,,,\r\n"
    "liquid,bad number,150,,,,x,400,,,\r\n"
)
# The failed rows as the page lists them: line, column, error.
FAILED_ROWS = [
    ["6", "inside_diameter", "an essential entry is zero or missing"],
    ["7", "inside_diameter", '"x" is not a number (digits with at most one decimal point, an '
                             "exponent allowed as in 1.8e-3, no sign)"],
]
FORMATS = ("csv", "jsonl", "report")


def native_batch(text, format_name):
    """The native binary on the same file: (output bytes, standard error, status)."""
    binary = os.path.join(os.path.dirname(os.path.abspath(page.SCREEN_SCRIPT)), "torvex")
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "problems.csv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        out = os.path.join(work, "out")
        run = subprocess.run([binary, "--batch", path, "--format", format_name, "--output", out],
                             capture_output=True)
        output = b""
        if os.path.exists(out):
            with open(out, "rb") as f:
                output = f.read()
        return output, run.stderr.decode("utf-8"), run.returncode


class BatchTest(page.PageTest):
    def use_clock_of(self, report):
        """Sets the page's clock to the date and time a native report shows."""
        date = re.search(rb"Calculation date +(\d\d)-(\d\d)-(\d{4})", report)
        time = re.search(rb"Calculation time +(\d\d):(\d\d):(\d\d)", report)
        month, day, year = (int(x) for x in date.groups())
        self.browser.js("setTestDate(arguments[0], arguments[1], arguments[2]);"
                        "setTestTime(arguments[3], arguments[4], arguments[5]);",
                        year, month, day, *(int(x) for x in time.groups()))

    def test_the_outputs_and_messages_are_the_native_binarys(self):
        for format_name in FORMATS:
            with self.subTest(format=format_name):
                output, errors, status = native_batch(PROBLEMS, format_name)
                self.assertEqual(status, 1)
                if format_name == "report":
                    self.use_clock_of(output)
                result = self.browser.batch(PROBLEMS, format_name)
                self.assertEqual(result["output"].encode("utf-8"), output)
                self.assertEqual(result["errors"], errors)
                self.assertEqual(result["status"], status)

    def test_a_run_that_stops_gives_no_output_and_says_why(self):
        for text in ("", "identifier,flow_rate\r\nx,2\r\n"):
            with self.subTest(text=text):
                output, errors, status = native_batch(text, "csv")
                self.assertEqual(status, 2)
                result = self.browser.batch(text, "csv")
                self.assertEqual(result, {"output": output.decode(), "errors": errors, "status": 2})

    def test_a_character_the_printers_set_lacks_is_named_by_its_code_point(self):
        text = ("road,identifier,flow_rate,inside_diameter\r\n"
                "liquid,a,1\ufeff0,3\r\n"
                "liquid,b\u202e,100,3\r\n")
        output, errors, status = native_batch(text, "jsonl")
        self.assertEqual(errors,
                         'torvex: line 2: column flow_rate: "1\\ufeff0" is not a number (digits with at '
                         "most one decimal point, an exponent allowed as in 1.8e-3, no sign)\n"
                         "torvex: line 3: column identifier: a character the printer's character set "
                         "lacks (\\u202e)\n")
        result = self.browser.batch(text, "jsonl")
        self.assertEqual(result, {"output": output.decode(), "errors": errors, "status": status})

    def test_an_output_beyond_the_longest_text_comes_whole_as_a_blob(self):
        # The longest text torvex.batch gives made small, so that a report of
        # a few megabytes (written in many pieces) stands for one beyond what
        # a browser's text holds: never an empty output with status 0.
        header, rows = PROBLEMS.split("\r\n", 1)
        text = header + "\r\n" + rows * 500
        output, errors, status = native_batch(text, "report")
        self.assertGreater(len(output), 2 << 20)
        self.use_clock_of(output)
        result = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            torvex.batchTextBytes = 1 << 20;
            torvex.batch(arguments[0], "report").then(async (r) => {
              torvex.batchTextBytes = 1 << 28;
              const bytes = new Uint8Array(await r.blob.arrayBuffer());
              let binary = "";
              for (const b of bytes) binary += String.fromCharCode(b);
              done({output: r.output, size: r.size, bytes: btoa(binary), errors: r.errors,
                    status: r.status});
            }, (e) => done({failure: String(e)}));""", text)
        self.assertIsNone(result["output"])
        self.assertEqual(result["size"], len(output))
        self.assertEqual(base64.b64decode(result["bytes"]), output)
        self.assertEqual(result["errors"], errors)
        self.assertEqual(result["status"], status)

    def saved(self, name):
        path = os.path.join(self.browser.downloads, name)
        self.browser.wait_for(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"))
        with open(path, "rb") as f:
            return f.read()

    def check_file_run(self, give_file):
        browser = self.browser
        give_file()
        buttons = 'return [...document.querySelectorAll("#batch-saves button")].map((b) => b.textContent)'
        browser.wait_for(lambda: len(browser.js(buttons)) == 3)
        self.assertEqual(browser.js(buttons), ["Save pumps-results.csv", "Save pumps-results.jsonl",
                                               "Save pumps-report.prn"])
        self.assertEqual(browser.js("return document.getElementById('batch-status').textContent"),
                         "some rows could not be computed")
        rows = browser.js("""return [...document.querySelectorAll("#batch-errors tbody tr")].map(
                                 (r) => [...r.cells].map((c) => c.textContent));""")
        self.assertEqual(rows, FAILED_ROWS)
        # The results in the page: every row of this short file, each
        # failed one with its message, the figures those of the jsonl output.
        expected = [json.loads(line) for line in native_batch(PROBLEMS, "jsonl")[0].decode().splitlines()]
        table = self.results_table()
        self.assertEqual([r["line"] for r in table], [str(e["line"]) for e in expected])
        for shown, row in zip(table, expected):
            with self.subTest(line=row["line"]):
                self.assertEqual(shown["identifier"], row["identifier"])
                self.assertEqual(shown["error"], row["error"] or "")
                for column in ("velocity", "total_pressure_drop"):
                    self.assertEqual(shown[column], "" if row[column] is None else page.quoted(row[column]))
        self.assertEqual([r["line"] for r in table if r["failed"]], [f[0] for f in FAILED_ROWS])
        self.assertEqual(browser.js("return document.getElementById('batch-results-said').textContent"),
                         "Rows 1 to 6 of 6; 2 could not be computed, shown with their messages.")
        for format_name, name in (("csv", "pumps-results.csv"), ("jsonl", "pumps-results.jsonl")):
            browser.driver.find_element(page.By.CSS_SELECTOR,
                                        '#batch-saves button[data-format="%s"]' % format_name).click()
            self.assertEqual(self.saved(name), native_batch(PROBLEMS, format_name)[0])

    def test_a_chosen_file_offers_its_outputs_and_lists_its_failed_rows(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "pumps.csv")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(PROBLEMS)
            chooser = self.browser.driver.find_element(page.By.ID, "batch-file")
            self.check_file_run(lambda: chooser.send_keys(path))

    def test_a_file_dropped_on_the_page_runs_too(self):
        drop = """const data = new DataTransfer();
                  data.items.add(new File([arguments[0]], "pumps.csv", {type: "text/csv"}));
                  document.getElementById("screen").dispatchEvent(new DragEvent("drop", {
                    dataTransfer: data, bubbles: true, cancelable: true}));"""
        self.check_file_run(lambda: self.browser.js(drop, PROBLEMS))

    def results_table(self):
        """The results table's rows, each by its header, with whether it is
        marked failed; the mark of a gap between lines as None."""
        return self.browser.js("""
            const names = [...document.querySelectorAll("#batch-table thead th")].map((th) => th.textContent.replace(/ /g, "_"));
            return [...document.querySelectorAll("#batch-table tbody tr")].map((r) => r.classList.contains("gap") ? null
              : Object.assign(Object.fromEntries(names.map((n, i) => [n, r.cells[i].textContent])),
                              {failed: r.classList.contains("failed")}));""")

    def test_the_results_show_their_first_rows_and_the_failed_ones_the_rest_a_click_away(self):
        browser = self.browser
        header = PROBLEMS.split("\r\n")[0]
        good = "liquid,2 inch,150,,,,2.067,400,7:2 23:6,,"
        rows = [good] * 300
        rows[149] = "liquid,bad,150,,,,x,400,,,"  # line 151
        rows[298] = "liquid,no diameter,150,,,,0,400,,,"  # line 300
        text = header + "\r\n" + "\r\n".join(rows) + "\r\n"
        browser.js("""const data = new DataTransfer();
                      data.items.add(new File([arguments[0]], "rows.csv"));
                      document.body.dispatchEvent(new DragEvent("drop", {
                        dataTransfer: data, bubbles: true, cancelable: true}));""", text)
        browser.wait_for(lambda: browser.js('return document.querySelectorAll("#batch-saves button").length') == 3)
        said = "return document.getElementById('batch-results-said').textContent"

        def lines():
            return [r and (int(r["line"]), r["failed"]) for r in self.results_table()]
        failed = [(151, True), (300, True)]
        self.assertEqual(lines(), [(n, False) for n in range(2, 22)] + [None, failed[0], None, failed[1]])
        self.assertEqual(browser.js(said), "Rows 1 to 20 of 300; 2 could not be computed, shown with their messages.")
        browser.click("batch-more")
        self.assertEqual(lines(), [(n, False) for n in range(2, 122)] + [None, failed[0], None, failed[1]])
        browser.click("batch-all")
        self.assertEqual(lines(), [(n, n in (151, 300)) for n in range(2, 302)])
        self.assertEqual(browser.js(said), "Rows 1 to 300 of 300; 2 could not be computed, shown with their messages.")
        self.assertTrue(browser.js("return document.getElementById('batch-more').hidden"))

    def test_a_long_file_moves_the_progress_bar(self):
        browser = self.browser
        text = PROBLEMS.split("\r\n")[0] + "\r\n" + "liquid,2 inch,150,,,,2.067,400,7:2 23:6,,\r\n" * 10000
        browser.js("""window.shares = [];
                      window.sampler = setInterval(() => shares.push(
                          document.getElementById("batch-progress").value), 2);""")
        browser.js("""const data = new DataTransfer();
                      data.items.add(new File([arguments[0]], "long.csv"));
                      document.body.dispatchEvent(new DragEvent("drop", {
                        dataTransfer: data, bubbles: true, cancelable: true}));""", text)
        buttons = 'return document.querySelectorAll("#batch-saves button").length'
        browser.wait_for(lambda: browser.js(buttons) == 3, timeout=120)
        shares = browser.js("clearInterval(sampler); return shares")
        between = [s for s in shares if 0 < s < 1]
        self.assertGreater(len(set(between)), 3)
        self.assertEqual(shares, sorted(shares))
        self.assertEqual(browser.js("return document.getElementById('batch-progress').value"), 1)
        self.assertEqual(browser.js("return document.getElementById('batch-status').textContent"),
                         "every row computed")


if __name__ == "__main__":
    page.main()
