# A paste of a few hundred keys of whole problems leaves the window as the
# same keys typed one at a time do, with a bell for each refused key and
# each warning, none lost and none added, although the paste draws only the
# screens the program reaches when it has run out of keys.
#
# Three times a liquid problem and the gas worked example, from the starting
# menu to the What-next menu's 4 and back, then a new liquid problem's
# identifier. Bells, counted by hand: Z at the starting menu and A in the flow
# rate of each liquid problem are refused; each gas problem's velocity, 30 %
# of sonic, brings the near-sonic warning. 3 x (2 + 1) = 9.
source "$(dirname "$0")/lib.sh"

liquid=$'zlpump line 3\r2a50\r.85\r68\r2.5\r3.068\r\r500\r\r70\r.065\ex4'
gas=$'gair main\r60\r\r\r\r\r1000\r\r3\r100\r\r\ex4'
keys="$liquid$gas$liquid$gas$liquid$gas"$'lend of paste'
expected_bells=9
printf '%s' "$keys" >"$E2E_DIR/keys"

# Whether the program waits for a key with nothing left to do: asleep in
# poll() without a time-out (not in the escape delay after an ESC). Where the
# system call cannot be read, asleep in poll(), and with SETTLE (after an ESC)
# still so a while later.
e2e_idle() {
  local pid=$1 settle=${2:-} call
  if read -r call 2>/dev/null <"/proc/$pid/syscall"; then
    [[ $call =~ ^7\ [^\ ]+\ [^\ ]+\ 0x(ffffffff)?ffffffff\  ]]
    return
  fi
  local before after
  e2e_in_poll "$pid" || return 1
  [ -n "$settle" ] || return 0
  before=$(e2e_switches "$pid")
  sleep 0.06
  after=$(e2e_switches "$pid")
  [ "$before" = "$after" ] && e2e_in_poll "$pid"
}

# Whether the program sleeps in poll(), as the kernel names where it waits.
e2e_in_poll() {
  local wchan
  wchan=$(cat "/proc/$1/wchan" 2>/dev/null)
  [[ $wchan == *poll* ]]
}

# How often the program has gone to sleep: once more after each key it takes.
e2e_switches() { sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$1/status"; }

# Waits until the program has gone to sleep since SWITCHES and is idle.
e2e_wait_idle() {
  local pid=$1 switches=$2 settle=${3:-}
  local deadline=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
  until [ "$(e2e_switches "$pid")" -gt "$switches" ] && e2e_idle "$pid" "$settle"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "the program did not come back to wait for a key"
    sleep 0.005
  done
}

# The window as a user sees it, one cell a line: a character with its
# colours and boldness, or a blank with its background alone (a blank's
# foreground cannot be seen, and depends on how the terminal was told to
# blank it). From the SGR sequences of capture-pane, whose state runs on from
# row to row.
e2e_cells() {
  e2e_screen_sgr | LC_ALL=C awk '
    BEGIN { fg = "39"; bg = "49"; bold = 0; esc = sprintf("%c", 27) }
    {
      line = $0
      while (length(line) > 0) {
        if (substr(line, 1, 2) == esc "[") {
          end = index(line, "m")
          n = split(substr(line, 3, end - 3), p, ";")
          if (n == 0) { n = 1; p[1] = "0" }
          for (i = 1; i <= n; i++) {
            c = p[i]
            if (c == "" || c == "0") { fg = "39"; bg = "49"; bold = 0 }
            else if (c == "1") bold = 1
            else if (c == "22") bold = 0
            else if (c == "38" || c == "48") {
              if (c == "38") fg = c ";" p[i + 1] ";" p[i + 2]; else bg = c ";" p[i + 1] ";" p[i + 2]
              i += 2
            }
            else if (c ~ /^(3[0-79]|9[0-7])$/) fg = c
            else if (c ~ /^(4[0-79]|10[0-7])$/) bg = c
            else other = other c ";"
          }
          line = substr(line, end + 1)
          continue
        }
        ch = substr(line, 1, 1)
        line = substr(line, 2)
        if (ch == " ") print NR ": blank " bg " " other
        else print NR ": " ch " " fg " " bg " " bold " " other
      }
      print NR ": end of row"
    }'
}

# Runs the keys one way (paste or one_by_one) and leaves in $E2E_DIR/<way>.*
# the window with its colours, the cursor and the bells the program sent.
run_keys() {
  local way=$1 out="$E2E_DIR/$1.$E2E_TERM"
  e2e_clear
  rm -f "$out.bytes" "$out.done"
  tmx pipe-pane -t torvex "cat >'$out.bytes'; : >'$out.done'"
  e2e_run
  e2e_wait_for "NOTICE OF DISCLAIMER"
  local pid
  pid=$(e2e_pid)
  e2e_keys x
  e2e_wait_for "Q QUITS"
  local switches i
  switches=$(e2e_switches "$pid")
  e2e_wait_idle "$pid" $((switches - 1)) settle
  if [ "$way" = paste ]; then
    tmx load-buffer -b keys "$E2E_DIR/keys"
    switches=$(e2e_switches "$pid")
    tmx paste-buffer -d -b keys -t torvex
    e2e_wait_for "END OF PASTE"
    e2e_wait_idle "$pid" "$switches" settle
  else
    local key
    for ((i = 0; i < ${#keys}; i++)); do
      key=${keys:i:1}
      switches=$(e2e_switches "$pid")
      e2e_keys -H "$(printf '%02x' "'$key")"
      e2e_wait_idle "$pid" "$switches" "$([ "$key" = $'\e' ] && echo settle)"
    done
    e2e_wait_for "END OF PASTE"
  fi
  e2e_cells >"$out.screen"
  # Where a hidden cursor stands cannot be seen: it is left wherever curses
  # last moved it.
  tmx display-message -p -t torvex '#{?cursor_flag,shown at #{cursor_x} #{cursor_y},hidden}' \
    >"$out.cursor"
  e2e_keys F10
  e2e_expect_exit 0
  tmx pipe-pane -t torvex
  local deadline=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
  until [ -e "$out.done" ]; do
    [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "the pane's output was not all written"
    sleep 0.02
  done
  tr -cd '\007' <"$out.bytes" | wc -c >"$out.bells"
}

paste_as_typed() {
  run_keys one_by_one
  run_keys paste
  local typed="$E2E_DIR/one_by_one.$E2E_TERM" pasted="$E2E_DIR/paste.$E2E_TERM"
  [ "$(cat "$typed.bells")" = $expected_bells ] ||
    e2e_fail "$(cat "$typed.bells") bells for the keys typed one at a time, expected $expected_bells"
  [ "$(cat "$pasted.bells")" = $expected_bells ] ||
    e2e_fail "$(cat "$pasted.bells") bells for the paste, expected $expected_bells"
  cmp -s "$typed.screen" "$pasted.screen" ||
    e2e_fail "the paste left another window: $(diff "$typed.screen" "$pasted.screen" | cat -v)"
  cmp -s "$typed.cursor" "$pasted.cursor" ||
    e2e_fail "the paste left the cursor $(cat "$pasted.cursor"), typed $(cat "$typed.cursor")"
}

e2e_start
e2e_each_term paste_as_typed
e2e_pass
