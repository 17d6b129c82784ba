#pragma once
// The card's job history: every history record of the employee in a grid, oldest first, with the
// reference numbers and the kind of work turned into texts.
#include "app/model/sostojanie.h"
#include "platform/os/grid_target.h"

#include <cstdint>
#include <string>

namespace app {

// The name of the reference record (otdel, dolzh) with that number: "не указан(а)" text for an
// empty number, "удален(а)" text when the book has no such record.
std::string imjaPoSpravochniku(const Tablica& kniga, const char* pole, const std::string& nom,
                               const char* udalen, const char* neUkazan);

// Fills the grid with the employee's trud records (the table engine's grid filler, in-place
// editing on; what is typed there is never stored): the department, the position and the kind of
// work as texts, the card's captions and widths, the code and the change's date and number
// hidden, the dismissal's date and reason shown only while the current (last) record is a
// dismissal. An employee without records shows one row of the texts for empty values.
void pokazIstorii(const Sostojanie& s, int32_t kod, os::GridTarget& setka);

}  // namespace app
