#pragma once
// The search and the sort of the employee list, as plain rules over the list's texts and codes,
// so that the service window only reads the list and applies the result.
#include <functional>
#include <string>
#include <vector>

namespace app {

// The first row a search tests: the row after the current one; row 1 itself when the current row
// is row 1 and no search found it there (a fresh list, or a row the user chose), so that pressing
// Enter again moves on to the next match instead of finding row 1 for ever.
int pervajaStrokaPoiska(int tekushchaja, bool stroka1NajdenaPoiskom);

// The first row from `ot` to `do_` whose text contains the search text, both upper-cased by
// bolshieBukvy (ё stays as it is); 0 when none does. An empty search text finds nothing.
// `tekstStroki(r, tekst)` puts row r's text into `tekst`, one buffer for all rows.
int poiskStroki(const std::string& tekst, int ot, int do_,
                const std::function<void(int, std::string&)>& tekstStroki);

// The code list after sorting the rows by the texts of one column: each row's key is its cell,
// "@" and its code as an integer in decimal; the keys are sorted as whole texts with the user's
// locale-aware comparison without regard to case, so equal cells fall in the order of their codes
// as text. Descending is exactly the reverse of ascending. The result has each code followed by
// ",", repeats kept. Raises os::ConversionError for a code that is not an integer and
// os::RangeError when there are fewer codes than cells.
std::string sortirovkaKodov(const std::vector<std::string>& yachejki,
                            const std::vector<std::string>& kody, bool poVozrastaniju);

}  // namespace app
