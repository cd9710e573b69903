#include "ProgramPages.h"

#include "PdfFile.h"
#include "PrintedWork.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

// In pixels at 96 dots an inch; the pages are laid out in the device's own dots, and
// Writer turns these into those.
constexpr qreal indentStep = 20;
constexpr qreal screenDpi = 96;
// Past this depth the lines stop moving right, so that the deepest program still fits the
// page; the lines keep their order.
constexpr int deepestIndent = 20;
constexpr qreal boardWidth = 420;
constexpr qreal boardHeight = 420;

const QUrl boardUrl(QStringLiteral("quimbol:plateau"));

class Writer {
public:
    Writer(QTextDocument& document, qreal dot) : m_cursor(&document), m_dot(dot) {}

    void heading(const QString& text, qreal points, qreal spaceAbove)
    {
        QTextBlockFormat block;
        block.setTopMargin(spaceAbove * m_dot);
        block.setBottomMargin(4 * m_dot);
        QTextCharFormat chars;
        chars.setFontPointSize(points);
        chars.setFontWeight(QFont::Bold);
        add(text, block, chars);
    }
    void line(const QString& text, qreal indent = 0)
    {
        QTextBlockFormat block;
        block.setLeftMargin(indent * m_dot);
        add(text, block, QTextCharFormat());
    }
    void paragraphs(const QString& text)
    {
        for (const QString& paragraph : text.split(u'\n'))
            line(paragraph);
    }
    void image(const QString& name, const QSizeF& size)
    {
        QTextBlockFormat block;
        block.setTopMargin(4 * m_dot);
        add(QString(), block, QTextCharFormat());
        QTextImageFormat picture;
        picture.setName(name);
        picture.setWidth(size.width());
        picture.setHeight(size.height());
        m_cursor.insertImage(picture);
    }

private:
    void add(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& chars)
    {
        if (m_started)
            m_cursor.insertBlock(block, chars);
        else {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(chars);
            m_started = true;
        }
        m_cursor.insertText(text, chars);
    }

    QTextCursor m_cursor;
    qreal m_dot;
    bool m_started = false;
};

// The board's picture at its size on the screen, made smaller when the page has less room.
QSizeF boardSize(const QImage& board)
{
    const QSizeF own = board.deviceIndependentSize();
    const QSizeF room(boardWidth, boardHeight);
    return own.boundedTo(room) == own ? own : own.scaled(room, Qt::KeepAspectRatio);
}

} // namespace

std::unique_ptr<QTextDocument> ProgramPages::document(const PrintedWork& work, qreal dpi)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font = QGuiApplication::font();
    font.setPointSizeF(11);
    // Letters joined into one glyph ("fi") read back from a PDF as a sign of their own, which
    // a search or a screen reader does not take for the two letters: a spacing, however
    // small, keeps them apart.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    document->setDefaultFont(font);
    Writer write(*document, dpi / screenDpi);

    write.heading(work.fileName, 16, 0);
    if (!work.pupil.isEmpty())
        write.line(QCoreApplication::translate("ProgramPages", "Élève : ") + work.pupil);
    write.line(QLocale(QLocale::French).toString(work.date, QStringLiteral("d MMMM yyyy")));

    if (!work.exerciseTitle.isEmpty()) {
        write.heading(QCoreApplication::translate("ProgramPages", "Exercice : ") +
                          work.exerciseTitle,
                      13, 14);
        write.paragraphs(work.statement);
        write.heading(QCoreApplication::translate("ProgramPages", "Vérification"), 11, 8);
        if (work.checkLines.isEmpty())
            write.line(QCoreApplication::translate("ProgramPages", "Pas encore vérifié."));
        else if (work.checkedAt.isValid())
            write.line(QCoreApplication::translate("ProgramPages", "Vérifié le %1 à %2 :")
                           .arg(QLocale(QLocale::French)
                                    .toString(work.checkedAt.date(), QStringLiteral("d MMMM yyyy")),
                                work.checkedAt.time().toString(QStringLiteral("H' h 'mm"))));
        for (const QString& result : work.checkLines)
            write.line(result);
    }

    if (!work.board.isNull()) {
        write.heading(QCoreApplication::translate("ProgramPages", "Plateau"), 13, 14);
        if (!work.boardCaption.isEmpty())
            write.line(work.boardCaption);
        document->addResource(QTextDocument::ImageResource, boardUrl, work.board);
        write.image(boardUrl.toString(), boardSize(work.board));
    }

    for (const ProcedureData& procedure : work.program.procedures) {
        write.heading(procedure.name, 13, 14);
        for (const NodeData& node : procedure.nodes)
            write.line(node.text, indentStep * std::min(node.depth + 1, deepestIndent));
    }
    return document;
}

void ProgramPages::print(const PrintedWork& work, QPagedPaintDevice& device)
{
    document(work, device.logicalDpiX())->print(&device);
}

QString ProgramPages::writePdf(const PrintedWork& work, const QString& path)
{
    return PdfFile::write(path, work.fileName,
                          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter),
                          [&work](QPagedPaintDevice& pdf) { print(work, pdf); });
}
