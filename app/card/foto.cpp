/*
 * Checks that a chosen photo path survives being stored in the main table's FOTO field. When it
 * does not, it raises OtkazKarty naming the table file, the field's length and the path.
 */
#include "app/card/foto.h"

#include "app/card/karta.h"
#include "app/model/privjazka.h"

namespace app {

void proverkaPutiFoto(const Sostojanie& s, const std::string& put)
{
    const Tablica& osnova = s.tablOsnova;
    const int k = pole(osnova, "FOTO");
    // A table without a FOTO field has nothing to check. Otherwise the path must come back
    // unchanged from kakHranitsja, the form the field would keep.
    if (k < 1 || kakHranitsja(osnova, k, put) == put)
        return;
    throw OtkazKarty("Путь к фотографии не умещается в поле FOTO таблицы " + osnova.fajl() + " ("
                     + std::to_string(osnova.baza().dlinaPolja[k])
                     + " знаков) или содержит знаки, которых нет в кодировке Windows-1251:\n" + put
                     + "\nФотография не изменена; выберите файл с более коротким путём.");
}

}  // namespace app
