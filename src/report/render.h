#pragma once
#include <QString>

#include "report/report.h"

class QPainter;
class QPrinter;

// Drawing laid-out pages: on a preview, a printer or a PDF file.
namespace report {

// The distance, in report pixels, from one line of a text the layout broke onto several lines
// ('\n' between them) to the next: the font's em, within which its letters and ideographs stand.
double lineHeight(const Font& font);
// Draws one page; the painter's device is the paper, its top-left the paper's corner. A text's
// lines stand lineHeight() apart, centred together in its element's height.
void paintPage(QPainter& painter, const Document& doc, int page);
// Sets the printer to the document's paper and draws every page.
void print(const Document& doc, QPrinter& printer);
// Writes the pages into a PDF file; throws std::runtime_error when the file cannot be written.
void writePdf(const Document& doc, const QString& path, const QString& title = QString());
// The modal preview (through ui::showModal), from which the user prints. The preview dialog
// carries `name` as its object name and `title` as its caption.
void preview(const Document& doc, const QString& name, const QString& title);

}  // namespace report
