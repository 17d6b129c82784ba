/*
 * Implements the object model as thin calls into each Document's RtfDocument, which holds the
 * content and raises on missing tables or cells. Table, row, cell and font objects keep only a
 * document pointer and numbers, so every call looks them up again in the current content.
 * WordApplication owns every Document through unique_ptr, and the one adopted last is the active
 * document. A document is shown through the viewer once, after a save and while the application is
 * visible, whichever of SaveAs and setVisible comes second.
 */
#include "platform/office/word.h"

#include "platform/office/errors.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"

#include <unistd.h>

#include <climits>

namespace office {

namespace {

// Paths starting with '/' are returned as given; others get the current directory in front, e.g.
// "out/a.rtf" in /work gives "/work/out/a.rtf", with no folding of "." or "..".
std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    char buffer[PATH_MAX];
    // A null result raises IoError instead of returning a relative path.
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        throw os::IoError("Не удалось определить текущую папку для документа " + path);
    return std::string(buffer) + "/" + path;
}

}  // namespace

bool SelectionFind::Execute(FindExecuteArguments arguments)
{
    // Anything other than a plain forward literal search is refused before the document is
    // touched, so a rejected call changes nothing; both wrap modes pass because the search covers
    // the whole document either way.
    if (format_ || matchWholeWord_ || matchSoundsLike_ || matchAllWordForms_ || !forward_
        || (wrap_ != wdFindContinue && wrap_ != wdFindStop))
        throw os::RangeError(
            "Поиск в документе поддерживает только простую замену текста: формат, целые "
            "слова, созвучия и словоформы не учитываются");
    // The search runs on the active document, the one adopted last.
    RtfDocument& document = application_.ActiveDocument().content();
    switch (arguments.Replace) {
    case wdReplaceNone:
        return document.contains(text_);
    case wdReplaceAll:
        return document.replaceAll(text_, replacement_.Text());
    default:
        // Any other Replace value is refused, with its number in the message.
        throw os::RangeError("Поиск в документе не поддерживает замену Replace = "
                             + std::to_string(arguments.Replace));
    }
}

void CellFont::setBold(int bold)
{
    // Any nonzero value, negative ones included, means bold.
    document_->content().setCellBold(table_, row_, column_, bold != 0);
}

void CellRange::setText(std::string_view text)
{
    document_->content().setCellText(table_, row_, column_, text);
}

std::string CellRange::Text() const
{
    return document_->content().cellText(table_, row_, column_);
}

void TableRows::Add()
{
    document_->content().addRow(table_);
}

int TableRows::Count() const
{
    return document_->content().rowCount(table_);
}

WordCell WordTable::Cell(int row, int column)
{
    // checkCell raises before a WordCell is built; the WordCell holds only numbers and does not
    // follow later edits.
    document_->content().checkCell(table_, row, column);
    return WordCell(*document_, table_, row, column);
}

WordTable DocumentTables::Item(int n)
{
    document_->content().rowCount(n);  // raises when the table does not exist
    return WordTable(*document_, n);
}

int DocumentTables::Count() const
{
    return document_->content().tableCount();
}

WordTable DocumentTables::Add(const DocumentRange& range, int rows, int columns)
{
    RtfDocument& content = range.document().content();
    content.addTable(rows, columns);
    // the new table stands where the body starts, before any other table
    return WordTable(range.document(), 1);
}

void DocumentParagraphs::Add(const DocumentRange& range)
{
    // Ranges are matched by the address of their Document.
    if (&range.document() != document_)
        throw os::RangeError("Абзац добавляется по диапазону другого документа");
    document_->content().addParagraph();
}

void Document::SaveAs(const std::string& path)
{
    content_.saveAs(path);
    // The path is recorded only after saveAs returns, so a failed save keeps the previous
    // savedPath_.
    savedPath_ = absolutePath(os::resolveFileName(path));
    // Runs after the path is recorded so showIfVisible sees it; a ViewerError from here comes
    // after the file is already written.
    application_.showIfVisible(*this);
}

Document& DocumentList::Open(const std::string& path)
{
    return application_.adopt(RtfDocument::open(path));
}

Document& DocumentList::Add(std::string_view templateName, bool newTemplate)
{
    if (templateName != "Normal" || newTemplate)
        throw os::RangeError("Новый документ создаётся только по шаблону Normal, а не \""
                             + std::string(templateName) + "\"");
    // Opened documents count too: after one Open, the first blank is "Документ2".
    return application_.adopt(
        RtfDocument::blank("Документ" + std::to_string(application_.documents_.size() + 1)));
}

int DocumentList::Count() const
{
    return static_cast<int>(application_.documents_.size());
}

Document& WordApplication::adopt(RtfDocument content)
{
    // unique_ptr keeps references already returned to callers valid while the vector grows.
    documents_.push_back(std::make_unique<Document>(*this, std::move(content)));
    return *documents_.back();
}

Document& WordApplication::ActiveDocument()
{
    if (documents_.empty())
        throw os::RangeError("Нет открытого документа");
    return *documents_.back();
}

void WordApplication::setVisible(bool visible)
{
    // Visibility is kept even with nothing to show, so a later SaveAs shows the document then.
    visible_ = visible;
    if (visible_ && !documents_.empty())
        showIfVisible(*documents_.back());
}

void WordApplication::showIfVisible(Document& document)
{
    // shown_ is set before the viewer is called, so a document is offered at most once, and a
    // viewer that fails is not tried again on a later save or setVisible.
    if (!visible_ || document.shown_ || document.savedPath_.empty())
        return;
    document.shown_ = true;
    if (!viewer_.show(document.savedPath_))
        throw ViewerError("Word не найден");
}

}  // namespace office
