// Inputs on which the fuzz target once failed, replayed through the same steps.
#include "fuzz/office/exercise.h"

#include "office_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(FuzzFindings, KeptInputsRunCleanly)
{
    // An unclosed font table: no body, so an added table is never found. Cells that, after the
    // edits, end no row: they once made a table of no rows, whose last row was read past the end;
    // and a cell whose text began a group "{(\fonttbl": deleting it makes the group a font table,
    // which the index kept through the edit once missed. Text that an edit put next to a \uN
    // whose fallback is a control word or ends in text, next to a \' short of its hex digits (on
    // its own or as a fallback, or with one of its digits ending a fallback) or next to a control
    // word and a minus sign: once read back as part of them.
    for (const char* name :
         {"fuzz/unclosed-font-table.rtf", "fuzz/cells-without-row.rtf",
          "fuzz/control-word-fallback.rtf", "fuzz/text-after-control-word-fallback.rtf",
          "fuzz/broken-hex-before-digits.rtf", "fuzz/broken-hex-digit-before-digit.rtf",
          "fuzz/broken-hex-in-fallback.rtf", "fuzz/minus-before-digits.rtf",
          "fuzz/broken-hex-digit-ending-fallback.rtf", "fuzz/one-field-under-two-uc.rtf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(office_fuzz::exercise(office_test::readFile(office_test::fixture(name))));
    }
}

}  // namespace
