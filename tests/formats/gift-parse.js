// Reads a GIFT file with an independent GIFT parser and prints what it
// understood as JSON, for tst_format_checks_gift to compare with the test.
"use strict";
const fs = require("fs");
const gift = require("gift-pegjs");

const text = fs.readFileSync(process.argv[2], "utf8");
try {
  process.stdout.write(JSON.stringify(gift.parse(text), null, 1));
} catch (e) {
  const where = e.location ? ` at line ${e.location.start.line}` : "";
  process.stderr.write(`GIFT parse error${where}: ${e.message}\n`);
  process.exit(1);
}
