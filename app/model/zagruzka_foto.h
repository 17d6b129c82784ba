#pragma once
// The employee's photo as the list's preview panel and the card show it.
#include "app/model/sostojanie.h"
#include "platform/vcl/graphics.h"

#include <string>

namespace app {

// Shows the picture at `put` (the main record's FOTO) in the image. An empty path, or a file that
// cannot be read, shows the program folder's nonFoto.bmp instead, never the previous employee's
// photo; when nonFoto.bmp is missing the image is empty, which is no error. Never raises: returns
// the message to show about a file that cannot be read (the employee's photo, or a damaged
// nonFoto.bmp), empty when there is none. A file is told once: while no other picture has been
// shown since, the same file gives no message again, so that the list and the card showing one
// employee, or a refill selecting him again, say it once.
std::string zagruzkaFoto(TImage& kartinka, Sostojanie& s, const std::string& put);

}  // namespace app
