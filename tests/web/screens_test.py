"""The page's screens against the headless native program's, cell for cell
(characters and colours), after the same keys: the title, the starting menu,
and a liquid and a gas problem typed from the start."""

import page

# The liquid problem with pump economics, a refused key at the menu.
LIQUID = """
snap title
key Enter
snap starting menu
type X
snap menu after a refused key
type L
snap liquid form
type PUMP LINE 3
key Enter
type 250
key Enter
type .85
key Enter
type 68
key Enter
type 2.5
key Enter
type 3.068
key Enter
key Enter
type 500
key Enter
snap fittings field
key Enter
type 70
key Enter
type .065
snap liquid form filled
key Esc
snap liquid results
key Enter
snap liquid what next
"""

# The gas worked example: 1000 SCFM of air at 60 deg F in 100 ft of 3 in pipe.
GAS = """
key Enter
type G
snap gas form
type AIR MAIN
key Enter
type 60
key Enter
key Enter
key Enter
key Enter
key Enter
type 1000
key Enter
key Enter
type 3
key Enter
type 100
key Enter
key Enter
snap gas form filled
key Esc
snap gas results
key Enter
snap gas what next
"""


class ScreensTest(page.PageTest):
    def test_liquid_problem_from_the_start(self):
        self.assertSameScreens(LIQUID)

    def test_gas_problem_from_the_start(self):
        self.assertSameScreens(GAS)

    def test_letters_arrive_with_caps_lock_on(self):
        # Typed without Shift, letters arrive in upper case, with Shift in
        # lower case; digits and signs are untouched.
        expected = page.native("key Enter\ntype L\ntype PUMP LINE 3-b\nsnap identifier\n")
        browser = self.browser
        browser.send(page.Keys.ENTER)
        browser.send("l")
        browser.send("pump line 3-B")
        browser.settle()
        difference = page.screen_difference(expected["snaps"][0]["screen"], browser.screen())
        self.assertIsNone(difference, difference)
        self.assertIn("PUMP LINE 3-b", browser.text()[1])

    def test_cursor_and_editing_keys_reach_the_program(self):
        # The keypad, read with Num Lock off, sends the cursor keys: keypad 2
        # moves down the pipe schedule menu like the Down key. Sent as the
        # browser sends them, so that none is lost to the page.
        script = ("key Enter\ntype L\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                  "key F1\nkey Down\nkey Down\nsnap schedule menu moved\n")
        expected = page.native(script)
        browser = self.browser
        for key in (page.Keys.ENTER, "l") + (page.Keys.ENTER,) * 5 + (page.Keys.F1,):
            browser.send(key)
        browser.js("""window.prevented = [];
                      addEventListener("keydown", (e) => prevented.push([e.key, e.defaultPrevented]));""")
        browser.send(page.Keys.ARROW_DOWN)
        browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyDown", "key": "2", "code": "Numpad2", "text": "2",
            "windowsVirtualKeyCode": 98, "location": 3})
        browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": "2", "code": "Numpad2", "windowsVirtualKeyCode": 98,
            "location": 3})
        browser.settle()
        difference = page.screen_difference(expected["snaps"][0]["screen"], browser.screen())
        self.assertIsNone(difference, difference)
        # The browser did nothing of its own with them (scrolling, say).
        self.assertEqual(browser.js("return prevented"), [["ArrowDown", True], ["2", True]])

    def test_pasted_text_is_typed_in(self):
        expected = page.native("key Enter\ntype L\ntype PUMP LINE 3\nkey Enter\ntype 250\n"
                               "key Enter\ntype .85\nsnap pasted\n")
        browser = self.browser
        browser.send(page.Keys.ENTER)
        browser.send("l")
        browser.settle()
        browser.js("""const data = new DataTransfer();
                      data.setData("text/plain", arguments[0]);
                      document.body.dispatchEvent(new ClipboardEvent("paste", {
                        clipboardData: data, bubbles: true, cancelable: true}));""",
                   "pump line 3\r\n250\n.85")
        browser.settle()
        difference = page.screen_difference(expected["snaps"][0]["screen"], browser.screen())
        self.assertIsNone(difference, difference)


    def test_the_bell_flashes_the_frame_when_sound_is_off(self):
        browser = self.browser
        browser.run_script("key Enter\n")
        browser.click("sound")  # off
        browser.js("""window.flashes = 0;
                      new MutationObserver(() => {
                        if (document.getElementById("screen-box").classList.contains("flash")) ++flashes;
                      }).observe(document.getElementById("screen-box"), {attributes: true});""")
        browser.run_script("type X\n")  # a key the starting menu refuses
        self.assertEqual(browser.js("return torvex.bells()"), 1)
        browser.wait_for(lambda: browser.js("return flashes") == 1)

    def test_the_screen_keeps_the_80_x_25_aspect_in_any_window(self):
        driver = self.browser.driver
        for width, height in ((1200, 900), (700, 900), (1400, 500)):
            with self.subTest(window=(width, height)):
                driver.set_window_size(width, height)
                measure = """const r = document.getElementById("screen-box").getBoundingClientRect();
                             const c = document.getElementById("screen");
                             return [r.width, r.height, innerWidth, innerHeight,
                                     c.width / (r.width * devicePixelRatio),
                                     c.height / (r.height * devicePixelRatio)];"""
                # The resize event comes in its own time.
                self.browser.wait_for(lambda: abs(self.browser.js(measure)[4] - 1) < 0.01)
                box = self.browser.js(measure)
                self.assertAlmostEqual(box[0] / box[1], 1.8, delta=0.01)
                self.assertLessEqual(box[0], box[2])
                self.assertLessEqual(box[1], box[3])
                # Drawn in the box's own device pixels, not stretched.
                self.assertAlmostEqual(box[4], 1, delta=0.01)
                self.assertAlmostEqual(box[5], 1, delta=0.01)


if __name__ == "__main__":
    page.main()
