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
    // which the index kept through the edit once missed.
    for (const char* name : {"fuzz/unclosed-font-table.rtf", "fuzz/cells-without-row.rtf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(office_fuzz::exercise(office_test::readFile(office_test::fixture(name))));
    }
}

}  // namespace
