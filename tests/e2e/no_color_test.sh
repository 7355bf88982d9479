# NO_COLOR set and not empty: the program draws in the terminal's own colours
# (no colour is sent at all), and the message band still stands out in reverse
# video, its help lines bold as well; the form and its divider are plain. Set
# but empty, it changes nothing: yellow on blue.
source "$(dirname "$0")/lib.sh"

e2e_start

# Every colour the window holds is the terminal's own (39, 49).
expect_no_colours() {
  local code
  for code in $(e2e_screen_sgr | grep -oE $'\e\\[[0-9;]*m' | tr -d $'\e[m' | tr ';' '\n'); do
    case $code in
      3[0-8] | 4[0-8] | 9[0-7] | 10[0-7]) e2e_fail "a colour was drawn: SGR $code" ;;
    esac
  done
}

no_color() {
  E2E_ENV="NO_COLOR=1" e2e_run
  e2e_wait_for "NOTICE OF DISCLAIMER"
  e2e_expect_color 14 31 "39 49"
  e2e_keys Enter
  e2e_wait_for "Q QUITS"
  e2e_keys l
  e2e_wait_for "Anything descriptive of your problem."
  [ "$(e2e_cell_at 2 5)" = "39 49 0 0" ] || e2e_fail "a label looks [$(e2e_cell_at 2 5)]"
  [ "$(e2e_cell_at 20 1)" = "39 49 0 0" ] || e2e_fail "the divider looks [$(e2e_cell_at 20 1)]"
  [ "$(e2e_cell_at 23 1)" = "39 49 0 1" ] || e2e_fail "the band looks [$(e2e_cell_at 23 1)]"
  [ "$(e2e_cell_at 21 10)" = "39 49 1 1" ] || e2e_fail "a help line looks [$(e2e_cell_at 21 10)]"
  expect_no_colours
  e2e_keys F10
  e2e_expect_exit 0
  e2e_expect_terminal_given_back
}
e2e_each_term no_color

e2e_clear
E2E_ENV="NO_COLOR=" e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_expect_color 14 31 "$(e2e_yellow_on_blue)"
e2e_keys Enter
e2e_wait_for "Q QUITS"
e2e_keys l
e2e_wait_for "Anything descriptive of your problem."
e2e_expect_color 21 10 "92 40"  # light green on black
e2e_keys F10
e2e_expect_exit 0
e2e_pass
