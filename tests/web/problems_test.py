"""Problems kept in the browser: "Save problem" keeps the program's problem,
"Open" shows it on its road's form as the program draws a form (and it
computes as it did, the panel following it), "Export" gives a batch file the native binary reads, and
a storage that refuses is said on the page."""

import csv
import io
import json
import os
import subprocess
import tempfile

import page
import screens_test


def without_snaps(script):
    return "".join(line + "\n" for line in script.strip().split("\n") if not line.startswith("snap"))


# The liquid and gas problems of the screens test, up to their What-next menus.
PROBLEMS = [
    ("liquid", "PUMP LINE 3", without_snaps(screens_test.LIQUID)),
    ("gas", "AIR MAIN", without_snaps(screens_test.GAS)),
]


class ProblemsTest(page.PageTest):
    def setUp(self):
        super().setUp()
        self.browser.js("document.getElementById('problems').open = true")

    def status(self):
        return self.browser.js("return document.getElementById('problems-status').textContent")

    def fresh_run(self):
        """F10 and Run again: the title screen of a new run."""
        browser = self.browser
        browser.run_script("key F10\n")
        browser.click("run-again")
        browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())

    def keep_both(self):
        for index, (_, identifier, script) in enumerate(PROBLEMS):
            if index > 0:
                self.fresh_run()
            self.browser.run_script(script)
            self.browser.click("save-problem")
            self.assertEqual(self.status(), "Kept: %s." % identifier)

    def open_kept(self, index):
        buttons = self.browser.driver.find_elements(page.By.CSS_SELECTOR, "#kept-problems button.open")
        buttons[index].click()
        self.browser.settle()

    def test_a_kept_problem_opens_on_its_form_and_computes_as_before(self):
        browser = self.browser
        self.keep_both()
        self.assertEqual([(p["road"], p["identifier"]) for p in browser.js("return torvex.saved()")],
                         [(road, identifier) for road, identifier, _ in PROBLEMS])
        for index, (road, identifier, script) in enumerate(PROBLEMS):
            with self.subTest(road=road):
                # What-next's Recalculate draws the form with the problem's
                # values; ESC then shows the results.
                expected = page.native(script + "type 1\nsnap form\nkey Esc\nsnap results\n")["snaps"]
                self.fresh_run()
                browser.run_script("key Enter\n")  # the starting menu
                self.open_kept(index)
                # Bells aside: the page counts those of every run.
                for snap in expected:
                    snap["screen"]["bells"] = 0
                difference = page.screen_difference(expected[0]["screen"], browser.screen() | {"bells": 0})
                self.assertIsNone(difference, difference)
                browser.run_script("key Esc\n")
                difference = page.screen_difference(expected[1]["screen"], browser.screen() | {"bells": 0})
                self.assertIsNone(difference, difference)

    def test_the_panel_follows_an_opened_problem(self):
        # Kept at 250 gpm in 3.068 in; the form then worked at 400 gpm in
        # 2.067 in; the kept one opened: the panel's figures are the batch
        # mode's for the kept problem.
        browser = self.browser
        browser.run_script(PROBLEMS[0][2])
        browser.click("save-problem")
        kept = browser.js("return torvex.saved()")[0]["csv"]
        self.fresh_run()
        changed = PROBLEMS[0][2].replace("type 250\n", "type 400\n").replace("type 3.068\n", "type 2.067\n")
        self.assertNotEqual(changed, PROBLEMS[0][2])
        browser.run_script(changed)
        panel = browser.js("return torvex.panel()")
        self.assertEqual((panel["flow_rate"], panel["inside_diameter"]), (400, 2.067))
        current_row = """const r = document.querySelector("#sizing tr.current");
                         return r ? [...r.cells].map((c) => c.textContent) : null;"""
        self.assertEqual(browser.js(current_row)[0], "2")
        self.open_kept(0)
        # The page redraws the panel by itself once the program waits.
        browser.wait_for(lambda: (browser.js(current_row) or [""])[0] == "3")
        shown = browser.js(current_row)
        panel = browser.js("return torvex.panel()")
        self.assertEqual(panel["flow_rate"], 250)
        self.assertEqual(panel["inside_diameter"], 3.068)
        result = browser.batch(kept, "csv")
        self.assertEqual((result["status"], result["errors"]), (0, ""))
        batch = list(csv.DictReader(io.StringIO(result["output"])))[0]
        self.assertEqual(batch["flow_rate"], "250")
        current = [s for s in panel["sizes"] if s["current"]]
        self.assertEqual([s["nominal"] for s in current], ["3"])
        for column in ("inside_diameter", "velocity", "pressure_gradient", "total_pressure_drop"):
            self.assertEqual(current[0][column], float(batch[column]), column)
        self.assertEqual(panel["chart"]["point"], [250, float(batch["pressure_gradient"])])
        self.assertEqual({r["column"]: r["us"] for r in panel["si"]}["total_pressure_drop"],
                         float(batch["total_pressure_drop"]))
        # The bold row the page showed: the problem's pipe, its gradient.
        self.assertEqual(shown[4], page.quoted(float(batch["pressure_gradient"])))

    def test_the_kept_problems_export_as_a_batch_file(self):
        browser = self.browser
        self.keep_both()
        browser.click("export-problems")
        path = os.path.join(browser.downloads, "torvex-problems.csv")
        browser.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0)
        binary = os.path.join(os.path.dirname(os.path.abspath(page.SCREEN_SCRIPT)), "torvex")
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "out.csv")
            run = subprocess.run([binary, "--batch", path, "--format", "csv", "--output", out],
                                 capture_output=True)
            self.assertEqual((run.returncode, run.stderr), (0, b""))
            with open(out, encoding="utf-8") as f:
                lines = f.read().splitlines()
        header = lines[0].split(",")
        rows = [dict(zip(header, line.split(","))) for line in lines[1:]]
        # The values typed on the forms, read back by the batch mode.
        self.assertEqual([(r["road"], r["identifier"], r["inside_diameter"], r["line_length"]) for r in rows],
                         [("liquid", "PUMP LINE 3", "3.068", "500"), ("gas", "AIR MAIN", "3", "100")])
        self.assertEqual([(r["flow_rate"], r["specific_gravity"], r["viscosity"]) for r in rows],
                         [("250", "0.85", "2.5"), ("1000", "1", "0.02")])

    def test_a_storage_that_refuses_is_said_on_the_page(self):
        browser = self.browser
        browser.run_script(PROBLEMS[0][2])
        browser.js("Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); }")
        browser.click("save-problem")
        self.assertEqual(self.status(), "Not kept: the browser's storage refused it (QuotaExceededError).")
        self.assertTrue(browser.js("return document.getElementById('problems-status').classList.contains('failed')"))
        self.assertEqual(browser.js("return torvex.saved()"), [])

    def reload_with(self, storage):
        """The page loaded again with these texts in its local storage (None
        removes a key)."""
        browser = self.browser
        browser.js("""localStorage.clear();
                      for (const [k, v] of Object.entries(arguments[0])) if (v !== null) localStorage.setItem(k, v);""",
                   storage)
        browser.driver.refresh()
        browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())
        browser.js("document.getElementById('problems').open = true")

    def listed(self):
        return self.browser.js("""return [...document.querySelectorAll("#kept-problems li")].map(
                                      (li) => [li.querySelector(".name").textContent, !!li.querySelector("button.open")]);""")

    def unread_said(self):
        return self.browser.js("""const p = document.getElementById("problems-unread");
                                  return p.hidden ? null : p.textContent;""")

    def downloaded(self, name):
        path = os.path.join(self.browser.downloads, name)
        self.browser.wait_for(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload")
                              and os.path.getsize(path) > 0)
        with open(path, encoding="utf-8") as f:
            return f.read()

    def test_the_page_starts_whatever_the_storage_holds(self):
        # Texts that are JSON but no list of problems, or no JSON at all: the
        # program starts, the page says the kept problems could not be read,
        # and a list's good entries stay usable, its others named.
        good = {"identifier": "P1", "road": "liquid",
                "csv": "road,identifier,flow_rate,inside_diameter,line_length\r\nliquid,P1,150,2.067,400\r\n"}
        cases = [
            ("null", []), ("{}", []), ("5", []), ('"text"', []), ("{not json", []),
            ("[null]", [["Entry 1 is not a problem: null", False]]),
            (json.dumps([5, good, {"csv": 7}, {"identifier": "no csv"}]),
             [["Entry 1 is not a problem: 5", False], ["P1 (liquid)", True],
              ['Entry 3 is not a problem: {"csv":7}', False],
              ['Entry 4 is not a problem: {"identifier":"no csv"}', False]]),
        ]
        browser = self.browser
        for text, listed in cases:
            with self.subTest(storage=text):
                self.reload_with({"torvex.problems": text})
                self.assertIn("TORVEX", "".join(browser.text()))
                said = self.unread_said()
                self.assertIsNotNone(said)
                self.assertIn("could not be read", said)
                self.assertEqual(self.listed(), listed)
                self.assertEqual(browser.js("return torvex.saved()"), [good] if listed and listed[1:] else [])
                # The page goes on: the starting menu answers.
                browser.run_script("key Enter\n")
                self.assertIn("LIQUID OR GAS FLOW (L OR G)", "\n".join(browser.text()))
        # An entry that is no problem may be deleted like a problem.
        browser.driver.find_elements(page.By.CSS_SELECTOR, "#kept-problems button.delete")[0].click()
        self.assertEqual(self.status(), "Deleted: entry 1.")
        self.assertEqual(self.listed(), [["P1 (liquid)", True], ['Entry 2 is not a problem: {"csv":7}', False],
                                         ['Entry 3 is not a problem: {"identifier":"no csv"}', False]])

    def test_what_could_not_be_read_is_kept_and_exported(self):
        browser = self.browser
        for text in ("5", "[null]"):
            with self.subTest(storage=text):
                self.reload_with({"torvex.problems": text})
                browser.run_script(PROBLEMS[0][2])
                browser.click("save-problem")
                self.assertEqual(self.status(), "Kept: PUMP LINE 3.")
                self.assertEqual([p["identifier"] for p in browser.js("return torvex.saved()")], ["PUMP LINE 3"])
                stored = browser.js("return [localStorage.getItem('torvex.problems'), "
                                    "localStorage.getItem('torvex.problems.unread')]")
                if text == "5":
                    # The text that was no list set aside, the list written anew.
                    self.assertEqual(json.loads(stored[1]), ["5"])
                    self.assertEqual(len(json.loads(stored[0])), 1)
                else:
                    # The entry that is no problem stays where it was.
                    self.assertEqual(json.loads(stored[0])[0], None)
                    self.assertIsNone(stored[1])
                self.assertIsNotNone(self.unread_said())
                for name in ("torvex-problems-unread.txt", "torvex-problems.csv"):
                    path = os.path.join(browser.downloads, name)
                    if os.path.exists(path):
                        os.unlink(path)
                browser.click("export-problems")
                self.assertEqual(self.downloaded("torvex-problems-unread.txt"), ("5" if text == "5" else "null") + "\n")
                self.assertIn("PUMP LINE 3", self.downloaded("torvex-problems.csv"))
                self.assertEqual(self.status(),
                                 "Exported 1 problem; what could not be read is in torvex-problems-unread.txt.")
                # Once saved, the user may let it go; the problems stay.
                browser.click("discard-unread")
                self.assertIsNone(self.unread_said())
                self.assertEqual(self.listed(), [["PUMP LINE 3 (liquid)", True]])
                self.assertEqual(browser.js("return localStorage.getItem('torvex.problems.unread')"), None)

    def test_a_kept_problem_is_deleted_and_brought_back(self):
        browser = self.browser
        self.keep_both()
        browser.driver.find_elements(page.By.CSS_SELECTOR, "#kept-problems button.delete")[0].click()
        self.assertEqual(self.status(), "Deleted: PUMP LINE 3.")
        self.assertEqual([p["identifier"] for p in browser.js("return torvex.saved()")], ["AIR MAIN"])
        self.assertEqual(self.listed(), [["AIR MAIN (gas)", True]])
        browser.click("undo-delete")
        self.assertEqual(self.status(), "Restored: PUMP LINE 3.")
        self.assertEqual([p["identifier"] for p in browser.js("return torvex.saved()")], ["PUMP LINE 3", "AIR MAIN"])
        # Deleted for good: gone after a reload too.
        browser.driver.find_elements(page.By.CSS_SELECTOR, "#kept-problems button.delete")[1].click()
        browser.driver.refresh()
        browser.wait_for(lambda: browser.js("return torvex.state") == "running" and browser.idle())
        self.assertEqual([p["identifier"] for p in browser.js("return torvex.saved()")], ["PUMP LINE 3"])

    def rename(self, index, text, key=page.Keys.ENTER):
        browser = self.browser
        browser.driver.find_elements(page.By.CSS_SELECTOR, "#kept-problems button.rename")[index].click()
        field = browser.driver.find_element(page.By.CSS_SELECTOR, "#kept-problems .rename-field")
        field.clear()
        field.send_keys(text + key)

    def test_a_kept_problem_is_renamed_and_its_row_says_so(self):
        browser = self.browser
        self.keep_both()
        screen = browser.text()
        self.rename(0, "PUMP LINE 4")
        self.assertEqual(self.status(), "Renamed: PUMP LINE 3 is now PUMP LINE 4.")
        kept = browser.js("return torvex.saved()")
        self.assertEqual([(p["identifier"], p["road"]) for p in kept], [("PUMP LINE 4", "liquid"), ("AIR MAIN", "gas")])
        # The row itself carries the new identifier, its other cells as they were.
        row = dict(zip(*(line.split(",") for line in kept[0]["csv"].split("\r\n")[:2])))
        self.assertEqual((row["identifier"], row["flow_rate"], row["inside_diameter"]), ("PUMP LINE 4", "250", "3.068"))
        # Typing in the field went to it, not to the program.
        self.assertEqual(browser.text(), screen)
        # A name the form would not take is refused as the batch mode
        # refuses it, and the kept problem keeps its name.
        self.rename(0, "N" * 41)
        self.assertEqual(self.status(),
                         "Not renamed: column identifier: longer than the 40 characters the form takes")
        self.assertEqual([p["identifier"] for p in browser.js("return torvex.saved()")], ["PUMP LINE 4", "AIR MAIN"])
        browser.driver.find_element(page.By.CSS_SELECTOR, "#kept-problems .rename-field").send_keys(page.Keys.ESCAPE)
        # ESC leaves the name as it was.
        self.rename(1, "NOT THIS", page.Keys.ESCAPE)
        self.assertEqual([p["identifier"] for p in browser.js("return torvex.saved()")], ["PUMP LINE 4", "AIR MAIN"])
        self.assertEqual(self.listed(), [["PUMP LINE 4 (liquid)", True], ["AIR MAIN (gas)", True]])

    def test_open_makes_the_checks_the_batch_mode_makes_on_the_same_row(self):
        # Rows the batch mode refuses, and one it reads (a flow of 1e5):
        # Open refuses the same, saying what the batch says, and shows the
        # other on the form.
        header = "road,identifier,flow_rate,inside_diameter,line_length"
        cases = [("I" * 100, "150"), ("L" * 70000, "150"), ("ESC \x1b", "150"), ("NUL \x00 CUT", "150"),
                 ("BAD FLOW", "abc"), ("BIG FLOW", "1e5")]
        entries = [{"identifier": i, "road": "liquid", "csv": "%s\r\nliquid,%s,%s,2.067,400\r\n" % (header, i, f)}
                   for i, f in cases]
        self.reload_with({"torvex.problems": json.dumps(entries)})
        browser = self.browser
        browser.run_script("key Enter\n")
        refused = 0
        for index, (identifier, flow) in enumerate(cases):
            with self.subTest(identifier=identifier[:12], flow=flow):
                result = browser.batch(entries[index]["csv"], "csv")
                name = identifier if len(identifier) <= 40 else identifier[:40] + "\u2026"
                before = browser.text()
                self.open_kept(index)
                if result["status"] == 0:
                    self.assertEqual(self.status(), "Opened: %s." % name)
                    self.assertIn("100000", "\n".join(browser.text()))
                    continue
                refused += 1
                self.assertEqual(result["status"], 1)
                # "torvex: line 2: " and the batch's reason.
                reason = result["errors"].rstrip("\n").split(": ", 2)[2]
                self.assertEqual(self.status(), "Not opened: %s: %s" % (name, reason))
                self.assertTrue(browser.js("return document.getElementById('problems-status').classList.contains('failed')"))
                self.assertEqual(browser.text(), before)
        self.assertEqual(refused, 5)

    def test_problems_kept_under_different_headers_export_as_one_batch_file(self):
        # A liquid problem kept under a header of its own columns (as the page
        # kept it before the valve road had columns), one the program refuses,
        # then a gas problem kept from its form under today's header: the file
        # holds the two it reads, each as kept, under one header the batch
        # mode reads; the refused one is saved beside it as it was stored.
        older = {"identifier": "P1", "road": "liquid",
                 "csv": "road,identifier,flow_rate,inside_diameter,line_length\r\nliquid,P1,150,2.067,400\r\n"}
        refused = {"identifier": "BAD FLOW", "road": "liquid",
                   "csv": "road,identifier,flow_rate\r\nliquid,BAD FLOW,abc\r\n"}
        self.reload_with({"torvex.problems": json.dumps([older, refused])})
        browser = self.browser
        browser.run_script(PROBLEMS[1][2])
        browser.click("save-problem")
        self.assertEqual(self.listed(), [["P1 (liquid)", True], ["BAD FLOW (liquid)", True], ["AIR MAIN (gas)", True]])
        browser.click("export-problems")
        exported = self.downloaded("torvex-problems.csv")
        # One header, the road column first; no column of the valve's.
        header = exported.split("\r\n")[0].split(",")
        self.assertEqual(header[0], "road")
        self.assertNotIn("valve_size", header)
        binary = os.path.join(os.path.dirname(os.path.abspath(page.SCREEN_SCRIPT)), "torvex")
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "kept.csv")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(exported)
            run = subprocess.run([binary, "--batch", path, "--format", "jsonl"], capture_output=True)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        rows = [json.loads(line) for line in run.stdout.decode("utf-8").splitlines()]
        self.assertEqual([(r["road"], r["identifier"], r["flow_rate"], r["inside_diameter"], r["line_length"])
                          for r in rows],
                         [("liquid", "P1", 150, 2.067, 400), ("gas", "AIR MAIN", 1000, 3, 100)])
        self.assertEqual([(r["specific_gravity"], r["viscosity"]) for r in rows][1], (1, 0.02))
        self.assertEqual(json.loads(self.downloaded("torvex-problems-unread.txt")), refused)
        self.assertEqual(self.status(), "Exported 2 problems; what could not be read is in torvex-problems-unread.txt.")

    def test_nothing_to_keep_before_a_form(self):
        self.browser.run_script("key Enter\n")
        self.browser.click("save-problem")
        self.assertEqual(self.status(), "No problem yet: fill in a form first.")


if __name__ == "__main__":
    page.main()
