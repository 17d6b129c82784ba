#pragma once
// The employee's photo as the list's preview panel and the card show it.
#include "app/model/sostojanie.h"
#include "platform/vcl/graphics.h"

#include <string>

namespace app {

// Loads the picture at `put` (the main record's FOTO) into the image, or the program folder's
// nonFoto.bmp when `put` is empty. A picture that cannot be read never leaves the previous
// employee's photo in place: the image shows nonFoto.bmp instead (nothing when that fails too),
// and the EPictureError about the file asked for is raised.
void zagruzkaFoto(TImage& kartinka, const Sostojanie& s, const std::string& put);

}  // namespace app
