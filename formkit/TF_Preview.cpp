/*
 * Report preview window: a toolbar with exit, print, page navigation, a numeric page box and a
 * zoom list sits above the report viewer, with a status line below. Execute binds the viewer to
 * the report for one modal showing and unbinds it afterwards, also when the showing raises.
 * Rendering is lazy: FormShow clears Executed, and the first entry into the page box during that
 * showing renders the report once. The viewer's page and status signals write back into the page
 * box and the status label, while the popup menu items click the toolbar buttons or move the
 * focus.
 */
#include "formkit/TF_Preview.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <string>

#include "formkit/TNumEdit.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/report/OutputServices.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

TF_Preview* F_Preview = nullptr;

namespace {

// Page Up and Page Down move this many scroll increments within a page.
constexpr int kPageScrollSteps = 10;

// One entry of the zoom list: the text shown, the viewer setting it selects and, only for the
// Percentage setting, the percentage to apply.
struct ZoomChoice {
    const char* item;
    report::Viewer::ZoomSetting setting;
    int percentage;  // for the percentage setting
};

// Order gives the list's item indexes, so index 0 is page width, matching the viewer's starting
// setting that FormShow shows. The change handler finds an entry by its text, so "Tamanho Normal"
// and "100%" both end at 100 percent.
const ZoomChoice kZoomChoices[] = {
    {"Largura da Página", report::Viewer::ZoomSetting::PageWidth, 0},
    {"Página Inteira", report::Viewer::ZoomSetting::WholePage, 0},
    {"Tamanho Normal", report::Viewer::ZoomSetting::Percentage, 100},
    {"10%", report::Viewer::ZoomSetting::Percentage, 10},
    {"25%", report::Viewer::ZoomSetting::Percentage, 25},
    {"50%", report::Viewer::ZoomSetting::Percentage, 50},
    {"75%", report::Viewer::ZoomSetting::Percentage, 75},
    {"100%", report::Viewer::ZoomSetting::Percentage, 100},
    {"150%", report::Viewer::ZoomSetting::Percentage, 150},
};

// Makes an icon-only button with the parent's style glyph and a hint; the caller still has to
// place it in a layout.
widgets::SpeedButton* glyphButton(QWidget* parent, const std::string& name, QStyle::StandardPixmap glyph,
                                  const std::string& hint) {
    auto* button = new widgets::SpeedButton(parent, name);
    button->setGlyph(parent->style()->standardIcon(glyph));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setHint(hint);
    return button;
}

// A caption over the controls of one toolbar group.
QVBoxLayout* toolGroup(QHBoxLayout* toolbar, widgets::Label* caption) {
    // The group layout is added to the toolbar before it is returned, so the caller only adds its
    // controls to it.
    auto* group = new QVBoxLayout;
    group->setSpacing(2);
    group->addWidget(caption);
    toolbar->addLayout(group);
    return group;
}

}  // namespace

// Builds the widgets top to bottom (toolbar, viewer, status bar), then the popup menu, and wires
// the events last so every control a handler touches already exists.
TF_Preview::TF_Preview(QWidget* owner) : widgets::Form(owner) {
    setName("F_Preview");
    setFormClass("TF_Preview");
    setCaption("Visualização");
    setDesignSize(640, 480);
    // Maximized after setDesignSize, so that size and centring apply only when the user restores
    // the window.
    setWindowState(Qt::WindowMaximized);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The page box comes first among the controls that take the focus, so the window opens in it.
    Panel_ToolBar = new widgets::Panel(this, "Panel_ToolBar");
    Panel_ToolBar->setBevel(true);
    auto* toolbar = new QHBoxLayout(Panel_ToolBar);
    toolbar->setContentsMargins(4, 2, 4, 2);
    B_Sair = new widgets::SpeedButton(Panel_ToolBar, "B_Sair", "&Sair");
    B_Sair->setGlyph(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Sair->setHint("Fechar a janela");
    B_Imprime = new widgets::SpeedButton(Panel_ToolBar, "B_Imprime", "&Imprime");
    B_Imprime->setGlyph(style()->standardIcon(QStyle::SP_DriveFDIcon));  // as on the report forms
    B_Imprime->setHint("Imprimir o relatório");
    toolbar->addWidget(B_Sair);
    toolbar->addWidget(B_Imprime);
    // Fixed gaps of 16 pixels separate the exit and print buttons, the paging group and the zoom
    // group.
    toolbar->addSpacing(16);

    Label2 = new widgets::Label(Panel_ToolBar, "Label2", "Paginação");
    QVBoxLayout* paging = toolGroup(toolbar, Label2);
    auto* pagingRow = new QHBoxLayout;
    paging->addLayout(pagingRow);
    SpeedButton3 = glyphButton(Panel_ToolBar, "SpeedButton3", QStyle::SP_MediaSkipBackward, "Primeira página");
    SpeedButton4 = glyphButton(Panel_ToolBar, "SpeedButton4", QStyle::SP_MediaSeekBackward, "Página anterior");
    NumEdit1 = new TNumEdit(Panel_ToolBar, "NumEdit1");
    NumEdit1->setHint("Ir para a página ...");
    NumEdit1->SetAlignment(TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    // Wide enough for eight digits at the box's font plus 16 pixels of padding.
    NumEdit1->setFixedWidth(NumEdit1->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    SpeedButton5 = glyphButton(Panel_ToolBar, "SpeedButton5", QStyle::SP_MediaSeekForward, "Próxima página");
    SpeedButton6 = glyphButton(Panel_ToolBar, "SpeedButton6", QStyle::SP_MediaSkipForward, "Última página");
    pagingRow->addWidget(SpeedButton3);
    pagingRow->addWidget(SpeedButton4);
    pagingRow->addWidget(NumEdit1);
    pagingRow->addWidget(SpeedButton5);
    pagingRow->addWidget(SpeedButton6);
    toolbar->addSpacing(16);

    Label3 = new widgets::Label(Panel_ToolBar, "Label3", "Zoom");
    QVBoxLayout* zoom = toolGroup(toolbar, Label3);
    AdrockComboBox1 = new widgets::ComboBox(Panel_ToolBar, "AdrockComboBox1");
    AdrockComboBox1->setHint("Zoom");
    // The items are the table's texts in table order, so the change handler's text lookup always
    // finds one of them.
    std::vector<std::string> items;
    for (const ZoomChoice& choice : kZoomChoices)
        items.emplace_back(choice.item);
    AdrockComboBox1->setItems(items);
    zoom->addWidget(AdrockComboBox1);
    // The stretch after the zoom group keeps all the groups packed at the left of the toolbar.
    toolbar->addStretch(1);
    layout->addWidget(Panel_ToolBar);

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setBackgroundColor(widgets::clBtnShadow());
    ppViewer1->setPageColor(widgets::clWindow());
    ppViewer1->setDeadSpace(30);
    // The percentage is set before the PageWidth setting, so the window opens at page width.
    ppViewer1->setZoomPercentage(100);
    ppViewer1->setZoomSetting(report::Viewer::ZoomSetting::PageWidth);
    // A print without a printer tells the user where the file went, through the system's dialogs.
    report::OutputServices services;
    services.notify = [](const std::string& message) {
        widgets::messageDlg(message, widgets::MessageKind::Information, widgets::mbOK);
    };
    ppViewer1->setOutputServices(services);
    // Stretch factor 1 gives the viewer all the height the toolbar and status bar leave.
    layout->addWidget(ppViewer1, 1);

    Panel1 = new widgets::Panel(this, "Panel1");
    Panel1->setBevel(true);
    auto* statusBar = new QHBoxLayout(Panel1);
    statusBar->setContentsMargins(4, 2, 4, 2);
    L_Status = new widgets::Label(Panel1, "L_Status", "...");
    statusBar->addWidget(L_Status, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new widgets::PopupMenu(this, "PopupMenu1");
    // Each menu item forwards to a button or to a focus move; Escape reaches Sair1 and so closes
    // the window through B_Sair.
    Imprime1 = &PopupMenu1->addItem("Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P),
                                    [this](QObject& s) { Imprime1Click(s); });
    PopupMenu1->addSeparator("N1");
    Irparapgina1 = &PopupMenu1->addItem("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G),
                                        [this](QObject& s) { Irparapgina1Click(s); });
    Zoom1 = &PopupMenu1->addItem("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z),
                                 [this](QObject& s) { Zoom1Click(s); });
    PopupMenu1->addSeparator("N2");
    Sair1 = &PopupMenu1->addItem("Sair1", "Sair", QKeySequence(Qt::Key_Escape), [this](QObject& s) { Sair1Click(s); });
    popupMenu = PopupMenu1;

    onShow = [this](QObject& s) { FormShow(s); };
    NumEdit1->onEnter = [this](QObject& s) { NumEdit1Enter(s); };
    NumEdit1->onExit = [this](QObject& s) { NumEdit1Exit(s); };
    NumEdit1->onKeyDown = [this](QObject& s, int& key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(s, key, shift); };
    // The viewer's signals reach their handlers through widgets::guard, unlike the widget events,
    // which call the handlers directly.
    QObject::connect(ppViewer1, &report::Viewer::pageChanged, this,
                     [this] { widgets::guard([this] { ppViewer1PageChange(); }); });
    QObject::connect(ppViewer1, &report::Viewer::statusChanged, this,
                     [this] { widgets::guard([this] { ppViewer1StatusChange(); }); });
    AdrockComboBox1->onChange = [this](QObject& s) { AdrockComboBox1Change(s); };
    SpeedButton3->onClick = [this](QObject& s) { SpeedButton3Click(s); };
    SpeedButton4->onClick = [this](QObject& s) { SpeedButton4Click(s); };
    SpeedButton5->onClick = [this](QObject& s) { SpeedButton5Click(s); };
    SpeedButton6->onClick = [this](QObject& s) { SpeedButton6Click(s); };
    B_Imprime->onClick = [this](QObject& s) { B_ImprimeClick(s); };
    B_Sair->onClick = [this](QObject& s) { B_SairClick(s); };
}

// Resizes first, then centres, since rect() must already have the new size: a 640x480 window has
// rect centre (319,239), and on a screen area at (0,0) of 1920x1040, centre (959,519), it moves to
// (640,280). Without a screen, no move happens.
void TF_Preview::setDesignSize(int width, int height) {
    resize(width, height);
    // Restored from maximized, the window stands in the middle of the screen.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void TF_Preview::Execute(report::Report& report) {
    // Held through a QPointer because the modal showing may destroy the viewer; the report is
    // unbound only while the viewer still exists, after a normal close and before a failure is
    // rethrown.
    QPointer<report::Viewer> viewer(ppViewer1);
    viewer->setReport(&report);
    try {
        showModal();
    } catch (...) {
        if (viewer)
            viewer->setReport(nullptr);
        throw;
    }
    if (viewer)
        viewer->setReport(nullptr);
}

// ---- showing and rendering ----

void TF_Preview::FormShow(QObject&) {
    // Cleared on every showing, so the next entry into the page box renders the report again.
    Executed = false;
    // The viewer already starts at page width: the list only shows it.
    AdrockComboBox1->setItemIndex(0);
    if (shownBefore_) {
        // The page box may still count as entered from the last showing; leaving it now lets the
        // coming entry render again.
        setActiveControl(nullptr);
        NumEdit1->setFocus(Qt::OtherFocusReason);
    }
    // Set after the check, so the first showing skips the focus reset and relies on the page box
    // coming first in focus order.
    shownBefore_ = true;
}

void TF_Preview::NumEdit1Enter(QObject&) {
    // Executed is set only after renderReport returns, so a render that throws leaves it false and
    // the next entry tries again.
    if (Executed)
        return;
    ppViewer1->renderReport();
    Executed = true;
}

// ---- page box ----

void TF_Preview::ppViewer1PageChange() { NumEdit1->SetValue(ppViewer1->absolutePageNo()); }

// Goes to the page typed in the box by turning its value into text and back into an integer; a
// value outside the int range, e.g. 3000000000, raises EConvertError instead of wrapping in the
// cast.
void TF_Preview::NumEdit1Exit(QObject&) {
    const std::string text = core::FloatToStr(NumEdit1->Value());
    const int64_t page = core::StrToInt(text);
    if (page < INT_MIN || page > INT_MAX)
        throw core::EConvertError("'" + text + "' is not a valid integer value");
    ppViewer1->gotoPage(static_cast<int>(page));
    // A number past the pages there are shows the page the viewer went to.
    if (ppViewer1->document() && NumEdit1->Value() != ppViewer1->absolutePageNo())
        NumEdit1->SetValue(ppViewer1->absolutePageNo());
}

// Keys pressed in the page box drive the viewer. Return or Enter goes to the typed page. Page Up
// and Page Down scroll ten increments and cross to the neighbouring page at the top or bottom
// edge. Home and End go to the top or bottom of the page, or with Ctrl alone to the first or last
// page. The arrows scroll one increment.
void TF_Preview::NumEdit1KeyDown(QObject& sender, int& key, Qt::KeyboardModifiers shift) {
    report::Viewer& viewer = *ppViewer1;
    // Ctrl must be the only modifier: Ctrl+Shift+End counts as a plain End.
    const bool ctrlOnly = shift == Qt::ControlModifier;
    // The lowest scroll position, clamped at 0 when the page fits the view: a range of 1200 with a
    // client height of 800 gives 400.
    const int bottom = std::max(0, viewer.verticalRange() - viewer.clientHeight());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(sender);
        key = 0;  // handled here: the box would refuse the character with a beep
        break;
    case Qt::Key_PageUp:
        // Scrolls while above the top; at position 0 it moves to the prior page and shows that
        // page's bottom, but only if the page really changed, so on the first page nothing moves.
        if (viewer.verticalPosition() > 0) {
            viewer.setVerticalPosition(viewer.verticalPosition() - kPageScrollSteps * viewer.verticalIncrement());
        } else {
            const int page = viewer.absolutePageNo();
            viewer.priorPage();
            if (viewer.absolutePageNo() != page)
                viewer.setVerticalPosition(viewer.verticalRange() - viewer.clientHeight());
        }
        break;
    case Qt::Key_PageDown:
        // Below the bottom it scrolls; at or past it, it moves to the next page and shows that
        // page's top, and on the last page it stays where it is.
        if (viewer.verticalPosition() < bottom) {
            viewer.setVerticalPosition(viewer.verticalPosition() + kPageScrollSteps * viewer.verticalIncrement());
        } else {
            const int page = viewer.absolutePageNo();
            viewer.nextPage();
            if (viewer.absolutePageNo() != page)
                viewer.setVerticalPosition(0);
        }
        break;
    case Qt::Key_End:
        if (ctrlOnly)
            viewer.lastPage();
        else
            viewer.setVerticalPosition(viewer.verticalRange() - viewer.clientHeight());
        break;
    case Qt::Key_Home:
        if (ctrlOnly)
            viewer.firstPage();
        else
            viewer.setVerticalPosition(0);
        break;
    case Qt::Key_Left:
        viewer.setHorizontalPosition(viewer.horizontalPosition() - viewer.horizontalIncrement());
        break;
    case Qt::Key_Right:
        viewer.setHorizontalPosition(viewer.horizontalPosition() + viewer.horizontalIncrement());
        break;
    case Qt::Key_Up:
        viewer.setVerticalPosition(viewer.verticalPosition() - viewer.verticalIncrement());
        break;
    case Qt::Key_Down:
        viewer.setVerticalPosition(viewer.verticalPosition() + viewer.verticalIncrement());
        break;
    // Only Return and Enter clear key; the navigation keys move the viewer and still go on to the
    // box.
    default:
        break;
    }
}

// ---- other controls ----

void TF_Preview::ppViewer1StatusChange() { L_Status->setCaption(ppViewer1->statusText()); }

// Matches the shown text against the table, and text matching no entry changes no zoom. A
// Percentage entry sets only the percentage and the others set only the setting. The focus then
// goes back to the page box so the keyboard keeps driving the viewer.
void TF_Preview::AdrockComboBox1Change(QObject&) {
    const std::string item = AdrockComboBox1->text();
    const auto choice = std::find_if(std::begin(kZoomChoices), std::end(kZoomChoices),
                                     [&](const ZoomChoice& c) { return item == c.item; });
    if (choice != std::end(kZoomChoices)) {
        if (choice->setting == report::Viewer::ZoomSetting::Percentage)
            ppViewer1->setZoomPercentage(choice->percentage);
        else
            ppViewer1->setZoomSetting(choice->setting);
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// The four paging buttons go to the first, prior, next and last page; ppViewer1PageChange then
// updates the box from the viewer's signal.
void TF_Preview::SpeedButton3Click(QObject&) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject&) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject&) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject&) { ppViewer1->lastPage(); }

// Printing goes through the viewer, whose output services were set in the constructor to report a
// file location through a message dialog.
void TF_Preview::B_ImprimeClick(QObject&) { ppViewer1->print(); }
void TF_Preview::B_SairClick(QObject&) { close(); }
// Both menu items click their buttons, so they run the same handlers as the toolbar.
void TF_Preview::Imprime1Click(QObject&) { B_Imprime->click(); }
void TF_Preview::Sair1Click(QObject&) { B_Sair->click(); }
// Moves the focus to the page box so a page number can be typed and confirmed with Enter.
void TF_Preview::Irparapgina1Click(QObject&) { NumEdit1->setFocus(Qt::OtherFocusReason); }
// Moves the focus to the zoom list; a new choice there applies through AdrockComboBox1Change.
void TF_Preview::Zoom1Click(QObject&) { AdrockComboBox1->setFocus(Qt::OtherFocusReason); }

}  // namespace formkit
