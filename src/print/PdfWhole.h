#pragma once

#include <QString>

// Whether the PDF file at `path` was written to its end: it ends with "%%EOF" and the offset
// after its last "startxref" points at its cross-reference table. Qt's PDF writer does not tell
// a failed write, so a file cut by a full disk is only seen this way.
bool PdfIsWhole(const QString& path);
