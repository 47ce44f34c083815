// The main window as the user meets it: its layout, its state after
// creation, and how choices by code, mouse and keyboard raise OnClick.
#include "support/form_probe.h"

#include "vcl/life/application.h"
#include "vcl/views/radio_group_view.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <new>

using testing_support::createdForm;

namespace {

QRadioButton* button(TRadioGroup* group, int index) {
    return static_cast<QRadioButton*>(group->FocusChain().at(std::size_t(index)));
}

// Counts OnClick of both groups, keeping the redraw behind it.
struct ClickCounter {
    explicit ClickCounter(TForm1& form) {
        for (TRadioGroup* group : {form.RadioGroup1, form.RadioGroup2}) {
            TNotifyEvent original = group->OnClick;
            group->OnClick = [this, original, group](TObject* sender) {
                ++clicks[group];
                if (original) original(sender);
            };
        }
    }
    std::map<TRadioGroup*, int> clicks;
};

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        form = createdForm();
        form->Show();
        QApplication::setActiveWindow(form->Window());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    }
    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(Window, MatchesItsDescription) {
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->ClientWidth(), 344);
    EXPECT_EQ(form->ClientHeight(), 241);
    QWidget* window = form->Window();
    EXPECT_EQ(window->minimumSize(), QSize(344, 241)) << "the window cannot be resized";
    EXPECT_EQ(window->maximumSize(), QSize(344, 241));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->Position(), TPosition::poScreenCenter);

    struct Expected {
        TControl* control;
        const char* name;
        QRect geometry;
    };
    for (const Expected& e : {Expected{form->Image1, "Image1", {8, 84, 150, 150}},
                              Expected{form->Image2, "Image2", {180, 84, 150, 150}},
                              Expected{form->RadioGroup1, "RadioGroup1", {8, 8, 160, 68}},
                              Expected{form->RadioGroup2, "RadioGroup2", {180, 8, 156, 68}}}) {
        EXPECT_EQ(e.control->Name(), e.name);
        EXPECT_EQ(e.control->Widget()->geometry(), e.geometry) << e.name;
    }
    ASSERT_EQ(form->Controls().size(), 4u);
    EXPECT_EQ(form->Controls()[0].get(), form->Image1) << "created in the listed order";
    EXPECT_EQ(form->Controls()[1].get(), form->Image2);
    EXPECT_EQ(form->Controls()[2].get(), form->RadioGroup1);
    EXPECT_EQ(form->Controls()[3].get(), form->RadioGroup2);

    EXPECT_EQ(form->RadioGroup1->Caption(), "線の端点");
    EXPECT_EQ(form->RadioGroup2->Caption(), "接合スタイル");
    EXPECT_EQ(form->RadioGroup1->Items(), (std::vector<std::string>{"PS_ENDCAP_FLAT", "PS_ENDCAP_ROUND", "PS_ENDCAP_SQUARE"}));
    EXPECT_EQ(form->RadioGroup2->Items(), (std::vector<std::string>{"PS_JOIN_BEVEL", "PS_JOIN_MITER", "PS_JOIN_ROUND"}));
    EXPECT_EQ(form->RadioGroup1->Columns(), 1);
    EXPECT_EQ(form->RadioGroup1->TabOrder(), 0);
    EXPECT_EQ(form->RadioGroup2->TabOrder(), 1);

    // One column, spread over the inside of the frame as the style gives
    // it, each item whole: its indicator and its text.
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2}) {
        // A group box's contents rectangle is the style's SC_GroupBoxContents.
        const QRect contents = group->Widget()->contentsRect();
        int previousBottom = 0;
        for (int i = 0; i < 3; ++i) {
            QRadioButton* b = button(group, i);
            EXPECT_EQ(b->text().toStdString(), group->Items()[std::size_t(i)]);
            EXPECT_EQ(b->x(), button(group, 0)->x()) << "one column";
            EXPECT_GE(b->y(), previousBottom);
            EXPECT_TRUE(contents.contains(b->geometry())) << "inside the style's contents rectangle";
            const int indicator = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, b);
            EXPECT_GE(b->height(), std::max(QFontMetrics(b->font()).height(), indicator)) << "tall enough to read";
            EXPECT_GE(b->width(), b->sizeHint().width()) << "wide enough to read";
            previousBottom = b->geometry().bottom() + 1;
        }
    }

    // Pictures show, and take neither focus nor input.
    for (TImage* image : {form->Image1, form->Image2}) {
        EXPECT_EQ(image->Widget()->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(image->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

TEST_F(Window, FontIsTheJapaneseGothicAt12Pixels) {
    const QFont font = form->Window()->font();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(button(form->RadioGroup1, 0)->font(), font) << "the controls use the window's font";
    // The family is missing here: the window asks for the installed face
    // that stands in for it, one that has Japanese, and gets that face.
    const QFontInfo used(font);
    EXPECT_EQ(used.family(), font.family()) << "no further substitution";
    EXPECT_TRUE(QFontDatabase::writingSystems(used.family()).contains(QFontDatabase::Japanese))
        << used.family().toStdString();
}

// FormCreate sets the caption and selects round and round; each selection
// redraws, the first while the join group has no selection yet.
TEST(Creation, SetsCaptionAndChoicesAndRedrawsTwice) {
    auto form = std::make_unique<TForm1>(nullptr);
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), -1) << "the description selects nothing";
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), -1);
    EXPECT_EQ(form->Image1->Picture()->Bitmap(), nullptr);
    std::vector<std::pair<int, int>> redraws;
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2}) {
        group->OnClick = [&, original = group->OnClick](TObject* sender) {
            redraws.emplace_back(form->RadioGroup1->ItemIndex(), form->RadioGroup2->ItemIndex());
            original(sender);
        };
    }
    form->AfterConstruction();
    EXPECT_EQ(redraws, (std::vector<std::pair<int, int>>{{1, -1}, {1, 2}}));
    const std::string caption = form->Caption();
    EXPECT_EQ(caption, "ExtCreatePen  閉じた図形と開いた図形 三角形");
    EXPECT_EQ(QString::fromStdString(caption).size(), 29);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
    EXPECT_TRUE(button(form->RadioGroup1, 1)->isChecked());
    EXPECT_TRUE(button(form->RadioGroup2, 2)->isChecked());
    ASSERT_NE(form->Image1->Picture()->Bitmap(), nullptr) << "drawn before it is first shown";
    EXPECT_EQ(testing_support::pictureOf(form->Image2).width, 150);
}

// An error raised in FormCreate, here by a description whose join group
// lacks the item FormCreate selects, reaches the application's handler;
// the window is created and shown all the same, as far as it got.
TEST(Creation, AnErrorInFormCreateReachesTheApplicationAndTheWindowStillOpens) {
    class TTwoJoinsForm1 : public TForm1 {
    public:
        explicit TTwoJoinsForm1(TComponent* owner) : TForm1(owner, description()) {}

    private:
        static std::string description() {
            QFile file(":/forms/Unit1.dfm");
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            return file.readAll().replace("      'PS_JOIN_MITER'\n      'PS_JOIN_ROUND')", "      'PS_JOIN_MITER')")
                .toStdString();
        }
    };
    std::vector<std::string> errors;
    Application->OnException = [&](const std::exception& e) { errors.push_back(e.what()); };
    auto form = std::make_unique<TTwoJoinsForm1>(Application);
    form->AfterConstruction();
    Application->OnException = nullptr;
    EXPECT_EQ(errors, std::vector<std::string>{"Item 2 does not exist: RadioGroup2 has 2 items."});
    EXPECT_EQ(form->Caption(), "ExtCreatePen  閉じた図形と開いた図形 三角形") << "FormCreate got as far as it could";
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    form->Show();
    EXPECT_TRUE(form->Visible());
}

// Loading a selection from a description raises no click, and the click
// handler is back afterwards, also when the index is refused.
TEST(RadioGroup, LoadingAnIndexKeepsItsClickHandler) {
    TRadioGroup group;
    group.SetItems({"a", "b", "c"});
    int clicks = 0;
    group.OnClick = [&](TObject*) { ++clicks; };
    const HandlerLookup none = [](const std::string& name) -> TNotifyEvent { throw EPropertyError(name); };
    group.SetProperty("ItemIndex", PropertyValue{PropertyValue::Kind::Integer, 1, {}, {}}, none);
    EXPECT_THROW(group.SetProperty("ItemIndex", PropertyValue{PropertyValue::Kind::Integer, 5, {}, {}}, none),
                 Exception);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItemIndex(2);
    EXPECT_EQ(clicks, 1) << "the handler survived the refused index";
}

TEST_F(Window, OnClickFiresOncePerChangeByCode) {
    ClickCounter counter(*form);
    form->RadioGroup1->SetItemIndex(0);
    form->RadioGroup1->SetItemIndex(0);
    form->RadioGroup2->SetItemIndex(-1);
    form->RadioGroup2->SetItemIndex(1);
    EXPECT_EQ(counter.clicks[form->RadioGroup1], 1);
    EXPECT_EQ(counter.clicks[form->RadioGroup2], 2);
    EXPECT_TRUE(button(form->RadioGroup2, 1)->isChecked());
    EXPECT_FALSE(button(form->RadioGroup2, 2)->isChecked());
    EXPECT_THROW(form->RadioGroup1->SetItemIndex(3), Exception);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
}

TEST_F(Window, OnClickFiresOncePerChangeByMouse) {
    ClickCounter counter(*form);
    const auto before = testing_support::pictureOf(form->Image2);
    QTest::mouseClick(button(form->RadioGroup1, 0), Qt::LeftButton);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(counter.clicks[form->RadioGroup1], 1);
    EXPECT_NE(testing_support::pictureOf(form->Image2), before) << "the right picture was redrawn flat";
    // A click on the item already selected changes nothing and raises nothing.
    QTest::mouseClick(button(form->RadioGroup1, 0), Qt::LeftButton);
    EXPECT_EQ(counter.clicks[form->RadioGroup1], 1);
    EXPECT_TRUE(button(form->RadioGroup1, 0)->isChecked());
    QTest::mouseClick(button(form->RadioGroup2, 1), Qt::LeftButton);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(counter.clicks[form->RadioGroup2], 1);
}

// Arrow keys move the selection within a group, wrapping; Tab and
// Shift+Tab move between the groups, landing on the selected item.
TEST_F(Window, OnClickFiresOncePerChangeByKeyboard) {
    ClickCounter counter(*form);
    button(form->RadioGroup1, 1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), button(form->RadioGroup1, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0) << "wraps round";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(counter.clicks[form->RadioGroup1], 3);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button(form->RadioGroup2, 2)) << "Tab lands on the selected join";
    EXPECT_EQ(counter.clicks[form->RadioGroup2], 0) << "moving the focus selects nothing";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(counter.clicks[form->RadioGroup2], 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), button(form->RadioGroup1, 2)) << "Shift+Tab goes back";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(counter.clicks[form->RadioGroup1], 3) << "space on the selected item changes nothing";
}

// Each choice tells what it does, in the interface's language.
TEST_F(Window, ScreenReadersHearWhatEachChoiceDoes) {
    const std::map<std::string, std::string> does{
        {"PS_ENDCAP_FLAT", "右の開いた図形の両端を、端点で平らに切る。"},
        {"PS_ENDCAP_ROUND", "右の開いた図形の両端を、半円で丸くする。"},
        {"PS_ENDCAP_SQUARE", "右の開いた図形の両端を、線幅の半分だけ延ばして四角くする。"},
        {"PS_JOIN_BEVEL", "両方の図形の角を、斜めに切り落とす。"},
        {"PS_JOIN_MITER", "両方の図形の角を、線の縁を延ばして尖らせる。"},
        {"PS_JOIN_ROUND", "両方の図形の角を、丸くする。"},
    };
    for (TRadioGroup* group : {form->RadioGroup1, form->RadioGroup2}) {
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button(group, i));
            ASSERT_NE(item, nullptr);
            const std::string name = item->text(QAccessible::Name).toStdString();
            EXPECT_EQ(item->text(QAccessible::Description).toStdString(), does.at(name)) << name;
        }
    }
}

// Descriptions go with the items, also when the items are given anew; an
// item past the end of the descriptions has none.
TEST(RadioGroup, ItemDescriptionsStayWithTheItems) {
    TRadioGroup group;
    group.SetItems({"a", "b"});
    group.SetItemDescriptions({"first", "second"});
    group.SetItems({"x", "y", "z"});
    auto described = [&](int i) {
        return QAccessible::queryAccessibleInterface(button(&group, i))->text(QAccessible::Description).toStdString();
    };
    EXPECT_EQ(described(0), "first");
    EXPECT_EQ(described(1), "second");
    EXPECT_EQ(described(2), "");
    EXPECT_EQ(group.ItemDescriptions(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(Window, ScreenReadersGetCaptionsItemsAndState) {
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(form->RadioGroup2->Widget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(QAccessible::Name).toStdString(), "接合スタイル");
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button(form->RadioGroup2, 2));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::RadioButton);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), "PS_JOIN_ROUND");
    EXPECT_TRUE(item->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(button(form->RadioGroup2, 0))->state().checked);
}

// The pictures are images named as the caption names them, described by
// what is drawn on them with the end cap and join they show, by their
// constants too, anew at every redraw; the window is a window, not an
// unnamed filler.
TEST_F(Window, ScreenReadersGetWhatThePicturesShow) {
    auto described = [](TImage* image) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(image->Widget());
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        return picture->text(QAccessible::Name).toStdString() + ": " +
               picture->text(QAccessible::Description).toStdString();
    };
    const std::string closed = "閉じた図形: 太い緑の線で描いた閉じた三角形。";
    const std::string open = "開いた図形: 太い緑の線で描いた開いた三角形。";
    const std::string closedTrace = "中心を白い細い線がなぞる。";
    const std::string openTrace = "中心を白い細い線が閉じた三角形としてなぞる。";
    struct Shown {
        int endCap, join;  // -1: as the window opens
        std::string left, right;
    };
    for (const Shown& shown : {
             Shown{-1, -1,
                   closed + "三つの角は丸い（PS_JOIN_ROUND）。閉じた図形に端はなく、端点の形（PS_ENDCAP_ROUND）は表れない。" +
                       closedTrace,
                   open + "両端は半円で丸く（PS_ENDCAP_ROUND）、途中の角は丸い（PS_JOIN_ROUND）。" + openTrace},
             Shown{2, 1,
                   closed + "三つの角は尖っている（PS_JOIN_MITER）。閉じた図形に端はなく、端点の形（PS_ENDCAP_SQUARE）は表れない。" +
                       closedTrace,
                   open + "両端は線幅の半分延びて四角く（PS_ENDCAP_SQUARE）、途中の角は尖っている（PS_JOIN_MITER）。" +
                       openTrace},
             Shown{0, 0,
                   closed + "三つの角は斜めに切り落とされている（PS_JOIN_BEVEL）。閉じた図形に端はなく、"
                            "端点の形（PS_ENDCAP_FLAT）は表れない。" + closedTrace,
                   open + "両端は端点で平らに切られ（PS_ENDCAP_FLAT）、途中の角は斜めに切り落とされている（PS_JOIN_BEVEL）。" +
                       openTrace},
         }) {
        if (shown.endCap >= 0) QTest::mouseClick(button(form->RadioGroup1, shown.endCap), Qt::LeftButton);
        if (shown.join >= 0) QTest::mouseClick(button(form->RadioGroup2, shown.join), Qt::LeftButton);
        EXPECT_EQ(described(form->Image1), shown.left);
        EXPECT_EQ(described(form->Image2), shown.right);
    }
    form->RadioGroup2->SetItemIndex(-1);
    EXPECT_NE(described(form->Image2).find("途中の角は丸い（PS_JOIN_ROUND）"), std::string::npos)
        << "no join is drawn round";
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->Window());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), form->Caption());
}

// The group frames are the style's own: under a dark palette their line has
// the colours the style gives its own group boxes, not a fixed one that
// vanishes on dark backgrounds, and it lies where the style puts it: through
// the caption's middle, or below the caption.
TEST(RadioGroup, FramesAreDrawnByTheStyleInItsOwnColours) {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    // The colours down column x from the top, up to and including the
    // first two that are not the background.
    auto lineDownFrom = [](QWidget& widget, int x) {
        const QImage image = widget.grab().toImage();
        const QRgb background = image.pixel(x, 0);
        std::vector<QRgb> line;
        int top = -1;
        for (int y = 0; y < image.height() && line.size() < 2; ++y) {
            if (image.pixel(x, y) == background && line.empty()) continue;
            if (top < 0) top = y;
            line.push_back(image.pixel(x, y));
        }
        return std::make_pair(top, line);
    };
    for (const char* styleName : {"Fusion", "Windows"}) {
        SCOPED_TRACE(styleName);
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        ASSERT_NE(style, nullptr);
        TRadioGroup group;
        QGroupBox reference("線の端点");
        for (QWidget* w : {group.Widget(), static_cast<QWidget*>(&reference)}) {
            w->setStyle(style.get());
            w->setPalette(dark);
            w->setAutoFillBackground(true);
            w->resize(160, 68);
        }
        group.SetCaption("線の端点");
        const auto [top, line] = lineDownFrom(*group.Widget(), 150);
        const auto [referenceTop, referenceLine] = lineDownFrom(reference, 150);
        ASSERT_EQ(line.size(), 2u);
        ASSERT_EQ(referenceLine.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Styles that stretch a picture of the frame may round a shade apart.
            EXPECT_NEAR(qGray(line[i]), qGray(referenceLine[i]), 2) << "the style's own frame colours, row " << i;
        }
        EXPECT_NE(line.front(), dark.color(QPalette::Window).rgb()) << "the line stands out from the background";
        EXPECT_EQ(top, referenceTop) << "where the style's own group box has its line";
        group.Widget()->setStyle(nullptr);
    }
}

// An error from a handler is shown in an error box titled with the
// application's title, and the program goes on.
TEST_F(Window, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    form->RadioGroup2->OnClick = [](TObject*) { throw Exception("Something broke."); };
    QString title, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    QTest::mouseClick(button(form->RadioGroup2, 0), Qt::LeftButton);
    EXPECT_EQ(text.toStdString(), "Something broke.");
    EXPECT_EQ(title.toStdString(), Application->Title());
    EXPECT_EQ(Application->Title(), "window_tests") << "the executable's name";
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0) << "the choice itself stands";
    form->RadioGroup1->SetItemIndex(0);
    EXPECT_EQ(testing_support::pictureOf(form->Image1).width, 150) << "and the window goes on working";
}

// A lack of memory in a handler shows no box, which would need memory of
// its own: the program ends with one line saying what ran out. A box's
// event loop would end the child with status 2 instead.
TEST_F(Window, ALackOfMemoryInAHandlerEndsTheProgramWithOneLine) {
    const auto click = [&] {
        QTimer::singleShot(0, [] { _exit(2); });
        QTest::mouseClick(button(form->RadioGroup2, 0), Qt::LeftButton);
    };
    form->RadioGroup2->OnClick = [](TObject*) { throw std::bad_alloc(); };
    EXPECT_EXIT(click(), testing::ExitedWithCode(1), "^extpen: not enough memory\\.\n$");
    form->RadioGroup2->OnClick = [](TObject*) { throw EOutOfMemory("for a picture of 150 x 150 pixels"); };
    EXPECT_EXIT(click(), testing::ExitedWithCode(1), "^extpen: not enough memory for a picture of 150 x 150 pixels\\.\n$");
}

// The executable carries its manifest and its icon.
TEST(Resources, ManifestAndIconAreEmbedded) {
    QFile manifest(":/RT_MANIFEST/1");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&manifest);
    std::map<std::string, std::string> seen;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const std::string name = xml.name().toString().toStdString();
        const auto a = xml.attributes();
        if (name == "assembly") seen["root"] = xml.namespaceUri().toString().toStdString() + " " + a.value("manifestVersion").toString().toStdString();
        if (name == "assemblyIdentity" && a.value("name") == u"Microsoft.Windows.Common-Controls")
            seen["controls"] = a.value("version").toString().toStdString() + " " + a.value("publicKeyToken").toString().toStdString();
        if (name == "requestedExecutionLevel")
            seen["level"] = a.value("level").toString().toStdString() + " " + a.value("uiAccess").toString().toStdString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen["root"], "urn:schemas-microsoft-com:asm.v1 1.0");
    EXPECT_EQ(seen["controls"], "6.0.0.0 6595b64144ccf1df");
    EXPECT_EQ(seen["level"], "asInvoker false");

    // The main icon: a PNG per size, each square, with transparency.
    std::vector<int> sizes;
    for (QDirIterator icons(":/MAINICON"); icons.hasNext();) {
        QImageReader icon(icons.next());
        EXPECT_EQ(icon.format(), "png") << icon.fileName().toStdString();
        const QImage image = icon.read();
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(icon.fileName().toStdString(), ":/MAINICON/" + std::to_string(image.width()) + ".png");
        EXPECT_TRUE(image.hasAlphaChannel());
        sizes.push_back(image.width());
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    EXPECT_EQ(sizes, (std::vector<int>{256, 48, 32, 24, 16}));
}

// The manifest names the program as the desktop knows it, so that a
// compositor finds its desktop entry and icon by the window's application id.
TEST(Resources, TheWindowCarriesTheDesktopsNameForTheProgram) {
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), EXTPEN_APP_ID);
}
