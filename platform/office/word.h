#pragma once
// The Word-like object model of the document layer: an application with its documents, the
// selection's Find with replace-all, and a document's tables, cells, rows, ranges and paragraphs.
// Every print makes its own application; a document is shown to the user (Visible) once it has
// been saved. Member names follow Word's object model so that callers read as automation code.
#include "platform/office/rtf_document.h"
#include "platform/office/viewer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace office {

class Document;
class WordApplication;

inline constexpr int wdFindStop = 0;
inline constexpr int wdFindContinue = 1;
inline constexpr int wdReplaceNone = 0;
inline constexpr int wdReplaceAll = 2;

// The named arguments of Find.Execute: Execute({.Replace = wdReplaceAll}).
struct FindExecuteArguments {
    int Replace = wdReplaceNone;
};

class FindReplacement {
public:
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Find of the selection. Its search is literal, without regard to case, over the whole active
// document; the settings that would ask for anything else raise an error at Execute.
class SelectionFind {
public:
    explicit SelectionFind(WordApplication& application) : application_(application) {}

    // Drops formatting criteria; this search has none, so nothing is kept.
    void ClearFormatting() {}
    void setText(std::string text) { text_ = std::move(text); }
    FindReplacement& Replacement() { return replacement_; }
    void setForward(bool forward) { forward_ = forward; }
    void setWrap(int wrap) { wrap_ = wrap; }
    void setFormat(bool format) { format_ = format; }
    void setMatchWholeWord(bool on) { matchWholeWord_ = on; }
    void setMatchSoundsLike(bool on) { matchSoundsLike_ = on; }
    void setMatchAllWordForms(bool on) { matchAllWordForms_ = on; }

    // wdReplaceAll replaces every occurrence in the active document; wdReplaceNone only looks.
    // True when the text was found.
    bool Execute(FindExecuteArguments arguments = {});

private:
    WordApplication& application_;
    std::string text_;
    FindReplacement replacement_;
    bool forward_ = true;
    int wrap_ = wdFindContinue;
    bool format_ = false;
    bool matchWholeWord_ = false;
    bool matchSoundsLike_ = false;
    bool matchAllWordForms_ = false;
};

class WordSelection {
public:
    explicit WordSelection(WordApplication& application) : find_(application) {}
    SelectionFind& Find() { return find_; }

private:
    SelectionFind find_;
};

class CellFont {
public:
    CellFont(Document& document, int table, int row, int column)
        : document_(&document), table_(table), row_(row), column_(column)
    {
    }
    // 0 turns bold off, any other value (Word's 1 or True) on.
    void setBold(int bold);

private:
    Document* document_;
    int table_, row_, column_;
};

class CellRange {
public:
    CellRange(Document& document, int table, int row, int column)
        : document_(&document), table_(table), row_(row), column_(column)
    {
    }
    void setText(std::string_view text);
    std::string Text() const;
    CellFont Font() { return CellFont(*document_, table_, row_, column_); }

private:
    Document* document_;
    int table_, row_, column_;
};

class WordCell {
public:
    WordCell(Document& document, int table, int row, int column)
        : document_(&document), table_(table), row_(row), column_(column)
    {
    }
    CellRange Range() { return CellRange(*document_, table_, row_, column_); }

private:
    Document* document_;
    int table_, row_, column_;
};

class TableRows {
public:
    TableRows(Document& document, int table) : document_(&document), table_(table) {}
    // Appends a row with the last row's structure (Word's Rows.Add with BeforeRow omitted).
    void Add();
    int Count() const;

private:
    Document* document_;
    int table_;
};

class WordTable {
public:
    WordTable(Document& document, int table) : document_(&document), table_(table) {}
    // The cell must exist; otherwise office::TableError.
    WordCell Cell(int row, int column);
    TableRows Rows() { return TableRows(*document_, table_); }

private:
    Document* document_;
    int table_;
};

// A range of a document: Range() with both arguments omitted, the whole body. Paragraphs and
// tables added "at" it are inserted where the body starts.
class DocumentRange {
public:
    explicit DocumentRange(Document& document) : document_(&document) {}
    Document& document() const { return *document_; }

private:
    Document* document_;
};

class DocumentTables {
public:
    explicit DocumentTables(Document& document) : document_(&document) {}
    // Table n of the body (top-level tables in order, from 1); office::TableError when missing.
    WordTable Item(int n);
    int Count() const;
    WordTable Add(const DocumentRange& range, int rows, int columns);

private:
    Document* document_;
};

class DocumentParagraphs {
public:
    explicit DocumentParagraphs(Document& document) : document_(&document) {}
    // A new empty paragraph before the range.
    void Add(const DocumentRange& range);

private:
    Document* document_;
};

class Document {
public:
    Document(WordApplication& application, RtfDocument content)
        : application_(application), content_(std::move(content))
    {
    }

    DocumentTables Tables() { return DocumentTables(*this); }
    DocumentParagraphs Paragraphs() { return DocumentParagraphs(*this); }
    DocumentRange Range() { return DocumentRange(*this); }
    // Writes the document as RTF under the name given (".doc" names too), atomically; shown to
    // the user at once when the application is visible. Raises os::IoError, and
    // office::ViewerError after the save when it cannot be shown.
    void SaveAs(const std::string& path);

    RtfDocument& content() { return content_; }
    const RtfDocument& content() const { return content_; }
    // The absolute path of the last save, empty before one.
    const std::string& savedPath() const { return savedPath_; }

private:
    friend class WordApplication;
    WordApplication& application_;
    RtfDocument content_;
    std::string savedPath_;
    bool shown_ = false;
};

class DocumentList {
public:
    explicit DocumentList(WordApplication& application) : application_(application) {}
    // Opens an RTF file; it becomes the active document. The file itself is never changed.
    Document& Open(const std::string& path);
    // A new blank document from the "Normal" template; it becomes the active document.
    Document& Add(std::string_view templateName = "Normal", bool newTemplate = false);
    int Count() const;

private:
    WordApplication& application_;
};

class WordApplication {
public:
    explicit WordApplication(DocumentViewer& viewer) : viewer_(viewer) {}
    WordApplication(const WordApplication&) = delete;
    WordApplication& operator=(const WordApplication&) = delete;

    DocumentList& Documents() { return documentList_; }
    // The document opened or added last; os::Error when there is none.
    Document& ActiveDocument();
    WordSelection& Selection() { return selection_; }
    // True shows the active document once it is saved (at once when it already is) through the
    // viewer. Raises office::ViewerError ("Word не найден") when the viewer cannot show it.
    void setVisible(bool visible);
    bool Visible() const { return visible_; }

private:
    friend class DocumentList;
    friend class Document;
    Document& adopt(RtfDocument content);
    void showIfVisible(Document& document);

    DocumentViewer& viewer_;
    std::vector<std::unique_ptr<Document>> documents_;
    DocumentList documentList_{*this};
    WordSelection selection_{*this};
    bool visible_ = false;
};

}  // namespace office
