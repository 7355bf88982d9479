"""The control-valve road on the page: the V row of the starting menu, a valve
typed into its form with the required Cv on the results screen (the page's
screens cell for cell the headless native program's), and a road=valve row
through the page's batch giving the native batch's bytes and the same Cv."""

import batch_test
import page

# The standard's hot water (360 m3/h from 680 to 220 kPa through a 150 mm
# contoured globe valve) in the form's units. By hand: the drop 66.718 psi is
# below the choked 0.9^2 (98.626 - 0.944238 x 10.167) = 72.111 psi, so Cv =
# 1585 sqrt(0.9663 / 66.718) = 190.75 (Kv 164.99, the standard's 165).
HOT_WATER = """
key Enter
snap starting menu
type V
snap valve form
type HOT WATER VALVE
key Enter
key Enter
key Enter
type 1585
key Enter
type 98.626
key Enter
type 31.908
key Enter
type 193.73
key Enter
type .3147
key Enter
type .9663
key Enter
type 10.167
key Enter
type 3208.2
key Enter
key F1
snap style table
key Enter
key Enter
key Enter
key Enter
key Enter
type 5.906
key Enter
snap valve form filled
key Esc
snap valve results
key Enter
snap valve what next
"""

# The same valve as a batch row, and one sized by its rated Cv for the flow.
ROWS = (
    "road,identifier,phase,flow_units,flow_rate,pressure,downstream_pressure,temperature,"
    "viscosity,specific_gravity,vapour_pressure,critical_pressure,valve_style,valve_size,"
    "rated_cv,solve\r\n"
    "valve,hot water,liquid,gpm,1585,98.626,31.908,193.73,.3147,.9663,10.167,3208.2,1,5.906,,\r\n"
    "valve,its flow,liquid,gpm,,98.626,31.908,193.73,.3147,.9663,10.167,3208.2,1,5.906,190.75,"
    "flow\r\n"
)


class ValveTest(page.PageTest):
    def test_a_valve_typed_on_the_page_shows_its_cv(self):
        expected = self.assertSameScreens(HOT_WATER)
        labels = [s["label"] for s in expected["snaps"]]
        menu = expected["snaps"][labels.index("starting menu")]["screen"]["cells"]
        self.assertEqual("".join(c[0] for c in menu[11]).rstrip(), "         V CONTROL VALVE SIZING")
        rows = self.browser.text()
        # The What-next menu stands over the results' lower rows; the Cv's row
        # is the results screen's still.
        results = expected["snaps"][labels.index("valve results")]["screen"]["cells"]
        cv_row = "".join(c[0] for c in results[7]).rstrip()
        self.assertRegex(cv_row, r"^Required Cv {25}190\.7[45]")
        self.assertIn("What next?", "\n".join(rows))

    def test_a_valve_row_through_the_pages_batch_is_the_native_batchs(self):
        output, errors, status = batch_test.native_batch(ROWS, "csv")
        self.assertEqual((errors, status), ("", 0))
        result = self.browser.batch(ROWS, "csv")
        self.assertEqual(result["output"].encode("utf-8"), output)
        self.assertEqual(result["status"], 0)
        header, sized, rated = result["output"].splitlines()[:3]
        columns = header.split(",")
        cv = float(sized.split(",")[columns.index("required_cv")])
        self.assertAlmostEqual(cv, 190.75, delta=0.01)
        # The rated 190.75 Cv passes the flow it was sized for.
        flow = float(rated.split(",")[columns.index("flow_rate")])
        self.assertAlmostEqual(flow, 1585, delta=0.5)


if __name__ == "__main__":
    page.main()
