// The card's two pop-up menus: the print templates of Pechat and the personnel order types of
// TipDok, built anew at every press of their buttons. Both act on the employee the card shows,
// whatever the list's selection has become since.
#include "app/card/form2.h"

#include "app/orders/form4.h"
#include "app/printing/pechat.h"

#include <algorithm>

using namespace app;

void TForm2::pokazMenju(TButton* knopka)
{
    // Just below the button, over its lower edge.
    const TPoint tochka = knopka->ClientToScreen(TPoint{0, knopka->Height() - 4});
    PopupMenu.Popup(tochka.X, tochka.Y);
}

int32_t TForm2::zapisOsnovyKarty() const
{
    if (!zagruzhena_ || !kod_)
        return 0;
    return pervajaPoKodu(sost.tablOsnova, "KOD", std::to_string(*kod_));
}

void TForm2::Button1Click(TObject*)
{
    PopupMenu.Items()->Clear();
    const Tablica& pechat = sost.tablPechat;
    for (int32_t i = 1; i <= pechat.kolZapisej(); ++i)
        PopupMenu.Items()->Add(znachenie(pechat, i, "SHABLON"), ButPechat->OnClick,
                               static_cast<int>(i));
    pokazMenju(Button1);
}

void TForm2::ButPechatClick(TObject* Sender)
{
    const int nomer = Sender != nullptr ? Sender->Tag() : 0;
    if (nomer <= 0 || nomer > sost.tablPechat.kolZapisej())
        return;
    // The tables as they stand in memory: what the card shows and has not saved is not printed.
    pechatSotrudnika(sost, znachenie(sost.tablPechat, nomer, "FAIL"), "", zapisOsnovyKarty(),
                     ProgressBarPech);
}

void TForm2::Button5Click(TObject*)
{
    PopupMenu.Items()->Clear();
    for (int32_t i : kadrovyeTipy(sost.tablTipDok))
        PopupMenu.Items()->Add(znachenie(sost.tablTipDok, i, "NAZ_DOK"), ButKadr->OnClick,
                               static_cast<int>(i));
    pokazMenju(Button5);
}

void TForm2::ButKadrClick(TObject* Sender)
{
    const int nomer = Sender != nullptr ? Sender->Tag() : 0;
    // The order kind is the type's place among the personnel types.
    const std::vector<int32_t> tipy = kadrovyeTipy(sost.tablTipDok);
    const auto tip = std::find(tipy.begin(), tipy.end(), nomer);
    TForm4* prikazy = sost.okna.prikazy();
    if (tip == tipy.end() || prikazy == nullptr)
        return;
    // The order would close the card unsaved and write the new employee's main and history
    // records without his passport and additional fields.
    if (novyjSotrudnik())
        throw OtkazKarty("Карточка нового сотрудника еще не сохранена. Сохраните ее кнопкой "
                         "«Сохранить», затем оформите приказ.");
    const std::optional<int32_t> kod = zapisOsnovyKarty() != 0 ? kod_ : std::nullopt;
    prikazy->novyjPrikaz(static_cast<int>(tip - tipy.begin()), kod);
    Close();
}
