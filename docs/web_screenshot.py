"""Takes docs/torvex-web.png, the README's picture of the web page: the water
example typed into the real page in headless Chromium, its report printed.

    python3 docs/web_screenshot.py build-web/torvex.html build/torvex_screen_script
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page  # noqa: E402

WATER = """
key Enter
type L
type PUMP LINE 3
key Enter
type 100
key Enter
key Enter
type 60
key Enter
key Enter
type 2.067
key Enter
key Enter
type 300
key Enter
key Enter
type 70
key Enter
type .08
key Esc
"""

if __name__ == "__main__":
    page.PAGE = os.path.abspath(sys.argv[1])
    browser = page.Browser()
    try:
        browser.driver.set_window_size(1000, 1000)
        browser.run_script(WATER + "key Enter\ntype 2\n")  # the What-next menu: 2 prints
        browser.run_script("key Enter\n")
        browser.js("document.getElementById('paper').scrollTop = 0")
        out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "torvex-web.png")
        browser.driver.save_screenshot(out)
        print(out)
    finally:
        browser.close()
