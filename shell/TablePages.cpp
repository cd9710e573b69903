/*
 * Lays a table out as a text document and sends it to a paged device or a PDF. document() builds
 * it in order through one cursor: the title, the lines, a small gap, then the grid, whose first
 * row is the header. writePdf() passes print() to PdfFile with the layout from pageLayout(), so
 * paper and PDF get the same content.
 */
#include "TablePages.h"

#include "PdfFile.h"
#include "PrintedTable.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace {

// A new document already holds one empty block: the first text reuses it, since inserting another
// would leave a blank line on top.
void addBlock(QTextCursor& cursor, const QString& text, qreal points, bool bold, bool first)
{
    QTextCharFormat chars;
    chars.setFontPointSize(points);
    chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (!first)
        cursor.insertBlock(QTextBlockFormat(), chars);
    else
        cursor.setBlockCharFormat(chars);
    cursor.insertText(text, chars);
}

} // namespace

std::unique_ptr<QTextDocument> TablePages::document(const PrintedTable& table, qreal dpi)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font = QGuiApplication::font();
    // The size of the table's cells: title and lines set their own, and the bold format further
    // down changes only the weight.
    font.setPointSizeF(8);
    // As on the program's pages: "fi" kept as two letters for a search or a screen reader.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    document->setDefaultFont(font);
    // A word is never cut: a column too narrow for it takes the width of its longest word.
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(wrap);
    Q_UNUSED(dpi)
    QTextCursor cursor(document.get());
    addBlock(cursor, table.title, 14, true, true);
    for (const QString& line : table.lines)
        addBlock(cursor, line, 10, false, false);
    addBlock(cursor, QString(), 6, false, false);

    // At least one column even when the header is empty, since a table cannot have none.
    const int columns = std::max(1, int(table.header.size()));
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    // In the document's own units, which print() scales to the page with the fonts.
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(1);
    format.setBorderBrush(QBrush(Qt::gray));
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Percentages apply only when there is one for each column; otherwise the layout sizes the
    // columns itself.
    if (table.widths.size() == columns) {
        QList<QTextLength> widths;
        for (int percent : table.widths)
            widths << QTextLength(QTextLength::PercentageLength, percent);
        format.setColumnWidthConstraints(widths);
    }
    // One row more for the header, so data row r lands in grid row r + 1: three data rows make a
    // grid of four.
    QTextTable* grid = cursor.insertTable(int(table.rows.size()) + 1, columns, format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int column = 0; column < table.header.size(); ++column)
        grid->cellAt(0, column).firstCursorPosition().insertText(table.header[column], bold);
    for (int row = 0; row < table.rows.size(); ++row) {
        const QStringList& cells = table.rows[row];
        if (table.groupRows.contains(row)) {
            // A group's name across the whole width.
            grid->mergeCells(row + 1, 0, 1, columns);
            grid->cellAt(row + 1, 0).firstCursorPosition().insertText(cells.value(0), bold);
            continue;
        }
        // A short row leaves its last cells empty, and cells past the last column are dropped:
        // with three columns, a row of five writes three.
        for (int column = 0; column < cells.size() && column < columns; ++column)
            grid->cellAt(row + 1, column).firstCursorPosition().insertText(cells[column]);
    }
    return document;
}

QPageLayout TablePages::pageLayout(const PrintedTable& table)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       table.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void TablePages::print(const PrintedTable& table, QPagedPaintDevice& device)
{
    document(table, device.logicalDpiX())->print(&device);
}

QString TablePages::writePdf(const PrintedTable& table, const QString& path)
{
    return PdfFile::write(path, table.title, pageLayout(table),
                          [&table](QPagedPaintDevice& pdf) { print(table, pdf); });
}
