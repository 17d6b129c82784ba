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
    if (tekushchaja == 1 && !stroka1NajdenaPoiskom)
        return 1;
    return tekushchaja + 1;
}

int poiskStroki(const std::string& tekst, int ot, int do_,
                const std::function<void(int, std::string&)>& tekstStroki)
{
    const std::string igla = wording::bolshieBukvy(tekst);
    if (igla.empty())
        return 0;
    const std::boyer_moore_horspool_searcher iskatel(igla.begin(), igla.end());
    std::string stroka;
    for (int r = ot; r <= do_; ++r) {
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
    for (size_t n = 0; n < yachejki.size(); ++n)
        teksty.push_back(yachejki[n] + "@" + std::to_string(os::parseInteger(kody[n])));
    TStringList kljuchi(std::move(teksty));
    kljuchi.Sort();
    std::vector<std::string> porjadok;
    porjadok.reserve(yachejki.size());
    for (int i = 0; i < kljuchi.Count(); ++i) {
        const std::string kljuch = kljuchi[i];
        porjadok.push_back(kljuch.substr(kljuch.rfind('@') + 1));
    }
    std::string spisok;
    auto dobavit = [&spisok](const std::string& kod) { spisok += kod + ","; };
    if (poVozrastaniju)
        for (auto it = porjadok.begin(); it != porjadok.end(); ++it)
            dobavit(*it);
    else
        for (auto it = porjadok.rbegin(); it != porjadok.rend(); ++it)
            dobavit(*it);
    return spisok;
}

}  // namespace app
