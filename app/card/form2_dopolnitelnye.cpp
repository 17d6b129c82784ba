// The card's additional-fields grid: captions in column 0, never editable; values in column 1,
// edited in place and written by the save.
#include "app/card/form2.h"
#include "platform/vcl/bind.h"

void TForm2::podkljuchenieDopolnitelnyh()
{
    StringGrid4->OnSelectCell = handler(this, &TForm2::StringGrid4SelectCell);
    StringGrid4->OnSetEditText = handler(this, &TForm2::StringGrid4SetEditText);
}

void TForm2::pravkaDopolnitelnyh(int col, int row)
{
    // Row 0 holds the captions "Параметр" and "Значение" (an ordinary row when there are no
    // fields).
    const bool znachenie = col != 0 && row >= 1;
    StringGrid4->setOptions(goColSizing | (znachenie ? goEditing : 0u));
}

void TForm2::StringGrid4SelectCell(TObject*, int ACol, int ARow, bool&)
{
    pravkaDopolnitelnyh(ACol, ARow);
}

void TForm2::StringGrid4SetEditText(TObject*, int ACol, int ARow, const std::string&)
{
    pravkaDopolnitelnyh(ACol, ARow);
}
