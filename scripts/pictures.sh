#!/usr/bin/env bash
# Takes the pictures of the guide from the program itself and puts them in docs/pictures/:
# builds, runs the screens test that works a sample office's case file through to an issued
# invoice (the main window with the case file, the "Fattura" tab with its lines, the invoice
# printed from the preview to a PDF file), and draws the invoice's first page from that PDF.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && ctest -R '^GuideScreens\.' --output-on-failure --timeout 300)
mkdir -p docs/pictures
cp build/screens/Guida_fascola.png docs/pictures/case-file.png
cp build/screens/Guida_scheda_fattura.png docs/pictures/invoice-tab.png
pdftoppm -png -r 90 -f 1 -l 1 -singlefile build/screens/Guida_fattura.pdf docs/pictures/printed-invoice
echo "Pictures of the guide: $(ls docs/pictures/*.png | tr '\n' ' ')"
