// Texts are plain: a caption holding "<b>" and "&" shows them as they stand, in controls,
// menus and message boxes; the Yes/No box answers "Нет" to Esc.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/gui.h"

namespace {

const std::string kTricky = "<b>Иванов & сын</b>";

// Finds the open message box once it shows, lets the check look at it, then presses the key.
void answerNextBox(std::function<void(QMessageBox&)> check, Qt::Key key)
{
    QTimer::singleShot(0, [check, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is open";
            return;
        }
        check(*box);
        QTest::keyClick(box, key);
    });
}

TEST(PlainText, AWindowsTitleShowsItsCaptionAsItStands)
{
    TForm form;
    form.setClientWidth(300);
    form.setClientHeight(100);
    gui::show(form);
    for (const std::string& caption :
         {std::string("Приказ [*] № 5"), std::string("[*]"), std::string("[*][*] x [*]"), kTricky,
          std::string("Перечень сотрудников")}) {
        SCOPED_TRACE(caption);
        form.setCaption(caption);
        EXPECT_EQ(form.Caption(), caption);
        ASSERT_NE(form.widget()->windowHandle(), nullptr);
        EXPECT_EQ(form.widget()->windowHandle()->title().toStdString(), caption)
            << "the title the desktop shows";
        form.widget()->setWindowModified(true);
        EXPECT_EQ(form.widget()->windowHandle()->title().toStdString(), caption)
            << "also while marked modified";
        form.widget()->setWindowModified(false);
    }
}

TEST(PlainText, CaptionsShowMarkupAndAmpersandAsText)
{
    TForm form;
    auto* label = new TLabel(&form);
    auto* button = new TButton(&form);
    auto* check = new TCheckBox(&form);
    auto* group = new TGroupBox(&form);
    auto* radios = new TRadioGroup(&form);
    auto* menu = new TMainMenu(&form);
    group->setCaption(kTricky);
    radios->setCaption(kTricky);
    radios->Items().Add(kTricky);
    label->setCaption(kTricky);
    button->setCaption(kTricky);
    check->setCaption(kTricky);
    TMenuItem* item = menu->Items()->Add(kTricky);

    auto* qlabel = static_cast<QLabel*>(label->widget());
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(qlabel->text().toStdString(), kTricky);
    // "&" would make the next letter a mnemonic; shown as text it makes none.
    EXPECT_TRUE(
        QKeySequence::mnemonic(static_cast<QPushButton*>(button->widget())->text()).isEmpty());
    EXPECT_TRUE(QKeySequence::mnemonic(static_cast<QCheckBox*>(check->widget())->text()).isEmpty());
    EXPECT_TRUE(QKeySequence::mnemonic(item->action()->text()).isEmpty());
    EXPECT_TRUE(
        QKeySequence::mnemonic(static_cast<QGroupBox*>(group->widget())->title()).isEmpty());
    EXPECT_TRUE(
        QKeySequence::mnemonic(static_cast<QGroupBox*>(radios->widget())->title()).isEmpty());
    const auto radioButtons = radios->widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(radioButtons.size(), 1);
    EXPECT_TRUE(QKeySequence::mnemonic(radioButtons[0]->text()).isEmpty());
    // Read back as set: a caption can serve as a mode flag.
    for (const std::string& read :
         {label->Caption(), button->Caption(), check->Caption(), item->Caption(), group->Caption(),
          radios->Caption(), radios->Items()[0]})
        EXPECT_EQ(read, kTricky);
    EXPECT_TRUE(label->Visible()) << "a control on a hidden window keeps its own Visible";
    EXPECT_GE(label->Width(), qlabel->fontMetrics().horizontalAdvance(qlabel->text()))
        << "the label fits its caption";
}

TEST(PlainText, TheQtMessageBoxesShowPlainTextAndYesNoMeansNoOnEsc)
{
    setDialogService(nullptr);  // the Qt service
    std::vector<std::string> seen;
    auto record = [&](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        seen.push_back(box.text().toStdString());
        std::vector<std::string> buttons;
        for (QAbstractButton* b : box.buttons())
            buttons.push_back(b->text().toStdString());
        seen.push_back(std::to_string(buttons.size()));
        if (buttons.size() == 2) {
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Да"), buttons.end());
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Нет"), buttons.end());
        }
    };
    answerNextBox(record, Qt::Key_Escape);
    EXPECT_FALSE(dialogs().askYesNo(kTricky));
    answerNextBox(record, Qt::Key_Return);
    EXPECT_TRUE(dialogs().askYesNo("Сохранить?"));
    answerNextBox(record, Qt::Key_Return);
    ShowMessage(kTricky);
    answerNextBox(record, Qt::Key_Return);
    dialogs().showError("Не удалось открыть файл");
    EXPECT_EQ(seen, (std::vector<std::string>{kTricky, "2", "Сохранить?", "2", kTricky, "1",
                                              "Не удалось открыть файл", "1"}));
}

// A word longer than a line, a path above all, wraps: a box with a 10,000-character path grew
// about 1,000 pixels wide and ran off the screen. The box itself keeps to half the screen (the
// desktop's frame comes around it); the text shown is the text given, and copied as given.
TEST(PlainText, ABoxWrapsALongPathAndKeepsToHalfTheScreen)
{
    setDialogService(nullptr);  // the Qt service
    std::string path;
    while (path.size() < 10000)
        path += "/папка_" + std::to_string(path.size());
    const std::string noBreak(10000, 'x');
    for (const std::string& text : {"Не удалось записать файл " + path + ": нет места", noBreak}) {
        SCOPED_TRACE(text.substr(0, 40));
        QGuiApplication::clipboard()->clear();
        int width = 0;
        int screenWidth = 0;
        std::string shown;
        answerNextBox(
            [&](QMessageBox& box) {
                screenWidth = box.screen()->availableGeometry().width();
                shown = box.text().remove(QChar(0x200B)).toStdString();
                width = box.width();
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                label->setSelection(0, static_cast<int>(label->text().size()));
                QTest::keySequence(label, QKeySequence::Copy);
            },
            Qt::Key_Return);
        dialogs().showError(text);
        EXPECT_GT(width, 0);
        EXPECT_LE(width, screenWidth / 2);
        EXPECT_EQ(shown, text);
        const std::string copied = QGuiApplication::clipboard()->text().toStdString();
        EXPECT_NE(copied.find(text), std::string::npos) << "copied without the places to break";
    }
}

}  // namespace
