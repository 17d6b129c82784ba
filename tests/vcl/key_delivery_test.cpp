// Keys after a window that a key closed: a message box that closes on a key press gets no release
// (its window is gone before the key comes up), and the next press, which the window system's
// events build at the same place as the one before, must be taken as a new key by every watcher.
// (Freed memory is overwritten in this program, so a walk over a destroyed widget crashes.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/gui.h"

namespace {

// The button of the open message box that has the keys (the default one, which Qt focuses).
QWidget* buttonOfTheOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return nullptr;
    if (QPushButton* button = box->defaultButton())
        return button;
    return box->buttons().isEmpty() ? static_cast<QWidget*>(box) : box->buttons().front();
}

class KeyDelivery : public ::testing::Test {
protected:
    KeyDelivery() { setDialogService(nullptr); }  // the Qt boxes
    ~KeyDelivery() override { setDialogService(nullptr); }

    // Opens the error box and presses Enter on its focused button, with no release: the box
    // closes on the press and is gone when showError returns.
    void closeAnErrorBoxWithEnter(gui::KeyPressAtOnePlace& keys)
    {
        QPointer<QWidget> pressedIn;
        QTimer::singleShot(0, [&] {
            QWidget* button = buttonOfTheOpenBox();
            ASSERT_NE(button, nullptr) << "no message box is open";
            pressedIn = button;
            keys.press(button, Qt::Key_Return, QStringLiteral("\r"));
        });
        dialogs().showError("Не удалось записать файл");
        EXPECT_TRUE(pressedIn.isNull()) << "the box and its button are gone";
    }

    TForm main;
    TForm form;
};

TEST_F(KeyDelivery, APressAfterABoxClosedOnAPressIsANewKeyForTheFormAndTheControl)
{
    auto* edit = new TEdit(&form);
    edit->SetBounds(5, 5, 100, 24);
    std::string order;
    form.setKeyPreview(true);
    form.OnKeyPress = [&](TObject*, char& key) { order += "form:" + std::string(1, key) + " "; };
    edit->OnKeyPress = [&](TObject*, char& key) { order += "edit:" + std::string(1, key) + " "; };
    gui::show(form);
    gui::focus(*edit);

    gui::KeyPressAtOnePlace keys;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        closeAnErrorBoxWithEnter(keys);
        order.clear();
        keys.press(edit->widget(), Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(order, "form:a edit:a ");
        EXPECT_EQ(edit->Text(), round == 0 ? "a" : "aa");
    }
}

// A press that gets no release, then a new press to the window around it: two keys, although
// the second is built where the first was and goes to an ancestor of the first one's widget.
TEST_F(KeyDelivery, APressToTheWindowAfterAnUnreleasedPressInItsControlIsANewKey)
{
    auto* edit = new TEdit(&form);
    edit->SetBounds(5, 5, 100, 24);
    std::string seen;
    form.setKeyPreview(true);
    form.OnKeyPress = [&](TObject*, char& key) { seen += key; };
    gui::show(form);
    gui::focus(*edit);
    gui::KeyPressAtOnePlace keys;
    keys.press(edit->widget(), Qt::Key_A, QStringLiteral("a"));
    keys.press(form.clientWidget(), Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(seen, "ab");
}

// A control's Enter handler that opens a box answered with Enter: the box's key is delivered
// inside the first one, which the edit then leaves to its window; the form saw that key already.
TEST_F(KeyDelivery, AKeyWhoseHandlerRanABoxIsStillOneKeyAsItGoesOnToTheWindow)
{
    auto* edit = new TEdit(&form);
    edit->SetBounds(5, 5, 100, 24);
    std::string order;
    form.setKeyPreview(true);
    form.OnKeyPress = [&](TObject*, char& key) { order += "form:" + std::to_string(key) + " "; };
    gui::KeyPressAtOnePlace boxKeys;
    edit->OnKeyPress = [&](TObject*, char& key) {
        order += "edit:" + std::to_string(key) + " ";
        closeAnErrorBoxWithEnter(boxKeys);
    };
    gui::show(form);
    gui::focus(*edit);
    QTest::keyClick(edit->widget(), Qt::Key_Return);
    EXPECT_EQ(order, "form:13 edit:13 ");
}

// The exit's question answered with Enter, then its error box too: two boxes opened one after
// the other from the same handler, each closed by a press that is never released.
TEST_F(KeyDelivery, AQuestionAndAnErrorBoxAnsweredWithEnterOneAfterTheOther)
{
    form.setKeyPreview(true);
    int keysSeen = 0;
    form.OnKeyPress = [&](TObject*, char&) { ++keysSeen; };
    gui::show(form);

    gui::KeyPressAtOnePlace keys;
    auto pressEnterInTheNextBox = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* button = buttonOfTheOpenBox();
            ASSERT_NE(button, nullptr) << "no message box is open";
            keys.press(button, Qt::Key_Return, QStringLiteral("\r"));
        });
    };
    bool answer = false;
    form.OnClose = [&](TObject*, TCloseAction& action) {
        pressEnterInTheNextBox();
        answer = dialogs().askYesNo("Удалённые записи исчезнут. Продолжить?");
        pressEnterInTheNextBox();
        dialogs().showError("Не удалось записать файл");
        action = caNone;
    };
    form.widget()->close();  // the close box
    EXPECT_TRUE(answer) << "Enter answers \"Да\"";
    EXPECT_TRUE(form.Visible());
    keys.press(form.clientWidget(), Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(keysSeen, 1) << "the form sees the key typed after the boxes once";
}

}  // namespace
