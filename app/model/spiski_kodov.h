#pragma once
// The texts of coded fields that more than one window shows: the lists the card offers by code,
// which the templates print too, and the texts the employee list and the bulk change show.
#include <array>
#include <cstddef>
#include <string>

namespace app {

// The texts of the coded education level (main OBRAZ) and education document kind (obraz DOK),
// as the card lists them, by code.
inline const std::array<std::string, 5> kUrovniObrazovanija = {
    "Начальное", "Среднее", "Средне-специал.", "Высшее", "Ученая степень"};
inline const std::array<std::string, 3> kDokumentyObObrazovanii = {"Аттестат", "Диплом",
                                                                   "Удостоверение"};

// The item of a list for a stored code "0", "1", ...; empty for any other text.
std::string punktPoKodu(const std::string& kod, const std::string* punkty, size_t kolichestvo);

// The texts of coded values as the employee list shows them.
const std::string& tekstVidaRaboty(const std::string& vidRab);
std::string tekstObrazovanija(const std::string& obraz);
// The name of a stored education level, nullptr for a text that is not one of its codes.
const std::string* nazvanieObrazovanija(const std::string& obraz);

}  // namespace app
