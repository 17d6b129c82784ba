/*
 * Keeps the list's search and sort as plain functions over texts and codes. pervajaStrokaPoiska
 * picks the row a search starts from. poiskStroki walks rows through the caller's callback,
 * comparing upper-cased texts. sortirovkaKodov joins each cell with its code, sorts those keys and
 * reads the codes back out in order.
 */
#include "app/service/poisk.h"

#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "platform/vcl/strings.h"
#include "wording/slova.h"

#include <algorithm>
#include <functional>

namespace app {

int pervajaStrokaPoiska(int tekushchaja, bool stroka1NajdenaPoiskom)
{
    // Example: current row 1 not reached by a search gives 1; current row 1 found by a search
    // gives 2; current row 5 gives 6 either way.
    if (tekushchaja == 1 && !stroka1NajdenaPoiskom)
        return 1;
    return tekushchaja + 1;
}

int poiskStroki(const std::string& tekst, int ot, int do_,
                const std::function<void(int, std::string&)>& tekstStroki)
{
    const std::string igla = wording::bolshieBukvy(tekst);
    // Without this guard an empty needle would match at the start of the first row tested, which
    // would then always be returned.
    if (igla.empty())
        return 0;
    // Built once from the upper-cased needle and reused for each row; it refers into igla, which
    // outlives it.
    const std::boyer_moore_horspool_searcher iskatel(igla.begin(), igla.end());
    std::string stroka;
    for (int r = ot; r <= do_; ++r) {
        // Cleared so that one row's text never carries into the next, whatever the callback does
        // with the buffer.
        stroka.clear();
        tekstStroki(r, stroka);
        wording::bolshieBukvyNaMeste(stroka);
        if (std::search(stroka.begin(), stroka.end(), iskatel) != stroka.end())
            return r;
    }
    return 0;
}

std::string sortirovkaKodov(const std::vector<std::string>& yachejki,
                            const std::vector<std::string>& kody, bool poVozrastaniju)
{
    if (kody.size() < yachejki.size())
        throw os::RangeError("Строк в перечне больше, чем кодов сотрудников ("
                             + std::to_string(yachejki.size()) + " и " + std::to_string(kody.size())
                             + ")");
    std::vector<std::string> teksty;
    teksty.reserve(yachejki.size());
    for (size_t n = 0; n < yachejki.size(); ++n) {
        // The key holds the parsed integer in decimal, so cell Петров with code 12 gives the key
        // Петров@12.
        const std::string kod = std::to_string(os::parseInteger(kody[n]));
        std::string& tekst = teksty.emplace_back();
        tekst.reserve(yachejki[n].size() + 1 + kod.size());
        tekst.append(yachejki[n]).append(1, '@').append(kod);
    }
    TStringList kljuchi(std::move(teksty));
    kljuchi.Sort();
    // Each key's code, after its last "@", is taken from the sorted keys where they lie.
    const std::vector<std::string>& uporjadocheno = kljuchi.items();
    std::string spisok;
    spisok.reserve(uporjadocheno.size() * 8);
    auto dobavit = [&spisok](const std::string& kljuch) {
        // rfind picks the separator added last even when the cell itself holds an "@": key
        // "a@b@12" yields "12,".
        spisok.append(kljuch, kljuch.rfind('@') + 1).push_back(',');
    };
    // Descending walks the same sorted keys backwards, so ties come out reversed as well.
    if (poVozrastaniju)
        for (auto it = uporjadocheno.begin(); it != uporjadocheno.end(); ++it)
            dobavit(*it);
    else
        for (auto it = uporjadocheno.rbegin(); it != uporjadocheno.rend(); ++it)
            dobavit(*it);
    return spisok;
}

}  // namespace app
