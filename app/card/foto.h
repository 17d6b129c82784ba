#pragma once
// The card's photo: the path of a chosen picture as the main record will keep it.
#include "app/model/sostojanie.h"

#include <string>

namespace app {

// Raises OtkazKarty when the main table's FOTO field cannot keep the path whole (longer than the
// field, or with characters that Windows-1251 lacks): the saved path would lead nowhere.
void proverkaPutiFoto(const Sostojanie& s, const std::string& put);

}  // namespace app
