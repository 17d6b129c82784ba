#pragma once
// What the fuzz target does with each input, shared with the test that replays the inputs the
// fuzzer once found failing: open the bytes, replace placeholders, write a cell, add a row, a
// paragraph and a table, save, read again. False when an invariant breaks: the bytes not read
// back losslessly, the index kept through the edits differing from one read afresh, a fill read
// only at its end differing from one read after every replacement, the saved document not
// parsing to the same bytes, or, after replacements and cell writes, the saved document not
// showing the text the edited one shows.
#include "platform/office/errors.h"
#include "platform/office/rtf_document.h"
#include "platform/office/rtf_tokens.h"
#include "platform/os/errors.h"

#include <string>

namespace office_fuzz {

inline bool readsBackTheSame(const office::RtfDocument& document)
{
    return office::RtfDocument::fromBytes(document.bytes(), "saved.rtf").text() == document.text();
}

inline bool editTables(office::RtfDocument& document)
{
    try {
        document.setCellText(1, 1, 1, "Ячейка\t1");
        if (!document.indexMatchesRebuild())
            return false;
        document.setCellBold(1, 1, 1, true);
        if (!document.indexMatchesRebuild() || !readsBackTheSame(document))
            return false;
        document.addRow(1);
        if (!document.indexMatchesRebuild())
            return false;
    } catch (const office::TableError&) {
        // no such table or cell, or a row that cannot be repeated
    }
    document.addParagraph();
    document.addTable(1, 2);
    try {
        document.setCellText(1, 1, 2, "новая");
    } catch (const office::TableError&) {
        // a body that never starts (an unclosed font table, say) shows no table
    }
    return document.indexMatchesRebuild();
}

// The bytes with every group they leave open closed at the end, so that the edits still get
// to work on inputs the reader refuses as torn; empty when a brace closes a group never opened
// or the bytes do not tokenize.
inline std::string withGroupsClosed(const std::string& bytes)
{
    std::vector<office::rtf::Token> tokens;
    try {
        office::rtf::tokenize(bytes, 0, 1, tokens, "fuzz.rtf");
    } catch (const os::FormatError&) {
        return std::string();
    }
    office::rtf::GroupBalance balance = office::rtf::groupBalance(tokens);
    return balance.strayClose ? std::string() : bytes + std::string(balance.leftOpen, '}');
}

inline bool exerciseWhole(const std::string& bytes);

// A torn input is refused; the same input with its groups closed is edited.
inline bool exercise(const std::string& bytes)
{
    std::string closed = withGroupsClosed(bytes);
    if (closed.empty() || closed == bytes)
        return exerciseWhole(bytes);
    try {
        office::RtfDocument::fromBytes(bytes, "fuzz.rtf");
        return false;  // a torn document was accepted
    } catch (const os::FormatError&) {
    }
    return exerciseWhole(closed);
}

inline bool exerciseWhole(const std::string& bytes)
{
    try {
        office::RtfDocument document = office::RtfDocument::fromBytes(bytes, "fuzz.rtf");
        if (document.bytes() != bytes)
            return false;
        const char* replacements[][2] = {
            {"<OSNOVA.FIO>", "Иванов {\\b} № 😀"}, {"<a>", ""}, {"x", "xx<a>\t\r\n"}, {"и", "Й"}};
        // The same fill read only at its end, its replacements all written at once.
        office::RtfDocument filledAtOnce = office::RtfDocument::fromBytes(bytes, "fuzz.rtf");
        for (const auto& r : replacements) {
            document.replaceAll(r[0], r[1]);
            if (!document.indexMatchesRebuild())
                return false;
            filledAtOnce.replaceAll(r[0], r[1]);
        }
        if (filledAtOnce.bytes() != document.bytes())
            return false;
        if (!readsBackTheSame(document))
            return false;
        if (!editTables(document))
            return false;
        std::string saved = document.bytes();
        office::RtfDocument reread = office::RtfDocument::fromBytes(saved, "saved.rtf");
        if (reread.bytes() != saved)
            return false;
        (void)reread.text();
        (void)reread.tableCount();
    } catch (const os::FormatError&) {
        // not RTF, too deep, or \bin past the end: refused with a message
    }
    return true;
}

}  // namespace office_fuzz
