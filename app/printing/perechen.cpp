/*
 * Writes the list rows into a one-table document. The column count comes from the caption row, the
 * table grows one row at a time, and the document is saved under the given path.
 */
#include "app/printing/perechen.h"

#include "platform/office/word.h"
#include "platform/vcl/vcl.h"

namespace app {

bool eksportPerechnja(const StrokiPerechnja& stroki, const std::string& put,
                      office::DocumentViewer& prosmotr)
{
    const size_t kolonok = stroki.empty() ? 0 : stroki.front().size();
    if (kolonok == 0) {
        ShowMessage(kPerechenBezKolonok);
        return false;
    }
    office::WordApplication word(prosmotr);
    word.setVisible(true);  // shown as soon as it is saved
    office::Document& dokument = word.Documents().Add("Normal", false);
    office::DocumentRange diapazon = dokument.Range();
    dokument.Paragraphs().Add(diapazon);
    office::WordTable tablica = dokument.Tables().Add(diapazon, 1, static_cast<int>(kolonok));
    for (size_t r = 0; r < stroki.size(); ++r) {
        for (size_t c = 0; c < kolonok; ++c) {
            office::CellRange yachejka =
                tablica.Cell(static_cast<int>(r + 1), static_cast<int>(c + 1)).Range();
            // Cells beyond a row's length are left empty, and cells past the caption's column
            // count are never written.
            yachejka.setText(c < stroki[r].size() ? stroki[r][c] : std::string());
            yachejka.Font().setBold(r == 0 ? 1 : 0);
        }
        // A row is added after each row but the last, so 3 list rows end as 3 table rows.
        if (r + 1 < stroki.size())
            tablica.Rows().Add();
    }
    word.ActiveDocument().SaveAs(put);
    return true;
}

}  // namespace app
