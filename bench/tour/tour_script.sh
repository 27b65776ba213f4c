#!/usr/bin/env bash
# Prints a headless script that reads the whole demo issue (or the test card): the intro,
# every section menu and every item in it, each article scrolled with Down held and a page
# down, each gallery picture, the options screen, the Conclusion and the way out through the
# closing credits, with a shot at every stop.
#
# usage: tour_script.sh [SECTIONS ITEMS...]   default: the demo issue's 8 6 17 12 7
set -euo pipefail
if (($#)); then items=("$@"); else items=(8 6 17 12 7); fi
gallery=${#items[@]}  # the last section is the gallery
key() { echo "key $1"; echo "wait ${2:-100}"; }
echo "wait 2500"; key Space; echo "wait 2500"; key Space; echo "wait 2500"
echo "shot intro"; key Esc 1500
echo "shot menu0"
key F1 1500; echo "shot options"; key Esc 1500
bar=1
for ((m = 1; m <= ${#items[@]}; ++m)); do
  for (( ; bar < m; ++bar)); do key Down; done
  key Enter 1500; echo "shot menu$m"
  n=${items[m - 1]}
  for ((i = 1; i <= n; ++i)); do
    ((i > 1)) && key Down
    key Enter
    if ((m == gallery)); then
      echo "wait 2500"; echo "shot m${m}_$i"; key Space 2500
    else
      echo "wait 1500"; echo "shot m${m}_${i}_top"
      echo "press Down"; echo "wait 2500"; echo "release Down"; echo "wait 300"
      echo "shot m${m}_${i}_scrolled"
      key PgDn 600; echo "shot m${m}_${i}_page"
      key Esc 1500
    fi
  done
  key Esc 1500
done
for (( ; bar <= ${#items[@]}; ++bar)); do key Down; done
key Enter 1500; echo "shot conclusion"; key Esc 1500
key Esc 2500; echo "shot exit"; key Space 1300; echo "shot credits"
echo "wait 40000"
