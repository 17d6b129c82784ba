#pragma once
// What the fuzz target does with each input, shared with the test that replays the inputs the
// fuzzer once found failing: open the bytes, replace placeholders, write a cell, add a row, a
// paragraph and a table, save, read again. False when an invariant breaks: the bytes not read
// back losslessly, or the saved document not parsing to the same bytes.
#include "platform/office/errors.h"
#include "platform/office/rtf_document.h"
#include "platform/os/errors.h"

#include <string>

namespace office_fuzz {

inline void editTables(office::RtfDocument& document)
{
    try {
        document.setCellText(1, 1, 1, "Ячейка\t1");
        document.setCellBold(1, 1, 1, true);
        document.addRow(1);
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
}

inline bool exercise(const std::string& bytes)
{
    try {
        office::RtfDocument document = office::RtfDocument::fromBytes(bytes, "fuzz.rtf");
        if (document.bytes() != bytes)
            return false;
        document.replaceAll("<OSNOVA.FIO>", "Иванов {\\b} № 😀");
        document.replaceAll("<a>", "");
        document.replaceAll("x", "xx<a>");
        (void)document.text();
        editTables(document);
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
