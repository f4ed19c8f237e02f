// The text that copy and search (and text extraction) read from the printed
// test: the toolkit's PDF writer gives each embedded font a character map
// read backwards from the font, so a glyph several characters share comes
// back as the lowest of them (a Kangxi radical for 首, an Arabic
// presentation form for a shaped letter, a ligature for "ff"), and a glyph
// only a character beyond U+FFFF reaches (an emoji) comes back as nothing.
// This rewrites those maps with the characters the sheet printed.
#pragma once

#include <QByteArray>
#include <QString>

class PrintedText;

// Rewrites the character maps of pdf's fonts from what printed holds. False,
// with the cause in *error, when pdf cannot be read or written.
bool MendTextLayer(QByteArray* pdf, const PrintedText& printed, QString* error);
