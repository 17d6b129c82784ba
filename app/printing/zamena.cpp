/*
 * Runs one replace-all through the application's Find object.
 */
#include "app/printing/zamena.h"

namespace app {

void zamena(office::WordApplication& word, const std::string& find, const std::string& replacement)
{
    // Every option is set on each call, so no setting from an earlier search carries over;
    // wdFindContinue makes the search wrap so it covers the whole document.
    word.Selection().Find().ClearFormatting();
    word.Selection().Find().setText(find);
    word.Selection().Find().Replacement().setText(replacement);
    word.Selection().Find().setForward(true);
    word.Selection().Find().setWrap(office::wdFindContinue);
    word.Selection().Find().setFormat(false);
    word.Selection().Find().setMatchWholeWord(false);
    word.Selection().Find().setMatchSoundsLike(false);
    word.Selection().Find().setMatchAllWordForms(false);
    word.Selection().Find().Execute({.Replace = office::wdReplaceAll});
}

}  // namespace app
