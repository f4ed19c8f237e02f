// The style sheet and script every self-test page carries inline, so that the
// page works offline and on its own.
#pragma once

// CSS for the page, readable from a phone's 360 px upwards.
const char* PageStyle();

// Checks the ticks against the key in each question's data-key ("1" per right
// answer), and puts the page's own words into the language of the student's
// browser when the program ships that language, English otherwise.
const char* PageScript();
