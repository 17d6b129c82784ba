/*
 * Turns the stored codes of coded fields into the texts shown for them: a list item by its number,
 * the kind of work, and the education level from a fixed table, which falls back to the stored
 * text itself.
 */
#include "app/model/spiski_kodov.h"

#include "platform/os/numbers.h"

#include <cstdint>
#include <map>
#include <optional>

namespace app {

std::string punktPoKodu(const std::string& kod, const std::string* punkty, size_t kolichestvo)
{
    const std::optional<int32_t> nomer = os::tryParseInteger(kod);
    // A code that is no integer, is negative or is past the count gives empty text; with three
    // items, "2" gives the third and "3" gives "".
    if (!nomer || *nomer < 0 || static_cast<size_t>(*nomer) >= kolichestvo)
        return "";
    return punkty[*nomer];
}

const std::string& tekstVidaRaboty(const std::string& vidRab)
{
    // Static, so the references returned stay valid after the call.
    static const std::string postojannyj = "Постоянный сотрудник",
                             vneshnij = "Внешний совместитель", neUkazan = "Не указан";
    if (vidRab == "0")
        return postojannyj;
    if (vidRab == "1")
        return vneshnij;
    return neUkazan;
}

const std::string* nazvanieObrazovanija(const std::string& obraz)
{
    static const std::map<std::string, std::string> teksty = {
        {"0", "Начальное"}, {"1", "Среднее"},        {"2", "Средне-специальное"},
        {"3", "Высшее"},    {"4", "Ученая степень"}, {"-1", "Не указано"}};
    auto najdeno = teksty.find(obraz);
    return najdeno == teksty.end() ? nullptr : &najdeno->second;
}

std::string tekstObrazovanija(const std::string& obraz)
{
    const std::string* nazvanie = nazvanieObrazovanija(obraz);
    // A code outside the table, such as "7", is shown as stored.
    return nazvanie != nullptr ? *nazvanie : obraz;
}

}  // namespace app
