// The record navigator: its buttons, their enabled states and the held-button repeat.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TDBNavigator.h"

#include "ui/controls/Hints.h"
#include "ui/controls/Images.h"

#include "app/TApplication.h"
#include "store/TDataSource.h"
#include "store/TFDQuery.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

// Builds the four arrow buttons, enables them from the cursor's Bof and Eof marks, and repeats
// prior and next while one is held. The constructor makes each button from the VisibleButtons
// table and wires its click through RunHandler to BtnClick. The data link calls UpdateButtons on
// each state or data change of the source. A left press on a repeating button calls StartRepeat.
// The clock then calls RepeatTick, which moves while the button is down and restarts the clock. A
// release, or a move that disables the held button, calls StopRepeat.
struct TButtonLook {
    TNavigateBtn kind;
    const char* name;
    const char* image;
};

// The table's order is the buttons' order from left to right and their index in v_buttons.
constexpr TButtonLook VisibleButtons[TDBNavigator::VisibleButtonCount] = {
    {TNavigateBtn::nbFirst, "nbFirst", "first"},
    {TNavigateBtn::nbPrior, "nbPrior", "prior"},
    {TNavigateBtn::nbNext, "nbNext", "next"},
    {TNavigateBtn::nbLast, "nbLast", "last"},
};

// One entry per TNavigateBtn, in the enum's order, since SetHints indexes this list by the button
// kind's value.
QStringList DefaultHints() {
    return {QStringLiteral("First record"), QStringLiteral("Prior record"),  QStringLiteral("Next record"),
            QStringLiteral("Last record"),  QStringLiteral("Insert record"), QStringLiteral("Delete record"),
            QStringLiteral("Edit record"),  QStringLiteral("Post edit"),     QStringLiteral("Cancel edit"),
            QStringLiteral("Refresh data"), QStringLiteral("Apply updates"), QStringLiteral("Cancel updates")};
}

QIcon ArrowImage(const char* image) {
    // For "first" this gives ":/images/nav/first.png" for the normal face and
    // ":/images/nav/first_disabled.png" for the disabled one.
    const QString base = QStringLiteral(":/images/nav/") + QString::fromLatin1(image);
    return NormalAndDisabled(base + QStringLiteral(".png"), base + QStringLiteral("_disabled.png"));
}

class TQtRepeatTimer : public TRepeatTimer {
public:
    TQtRepeatTimer() {
        // Each Start fires once, so RepeatTick must start the clock again for every further step;
        // that lets the first pause differ from the rest.
        v_timer.setSingleShot(true);
        QObject::connect(&v_timer, &QTimer::timeout, [this] { Fire(); });
    }
    void Start(int milliseconds) override { v_timer.start(milliseconds); }
    void Stop() override { v_timer.stop(); }
    bool IsActive() const override { return v_timer.isActive(); }

private:
    QTimer v_timer;
};

}  // namespace

std::unique_ptr<TRepeatTimer> MakeQtRepeatTimer() {
    return std::make_unique<TQtRepeatTimer>();
}

// ---------------------------------------------------------------- button

TNavButton::TNavButton(TNavigateBtn kind, TDBNavigator* navigator)
    : QPushButton(navigator), v_kind(kind), v_navigator(navigator) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setDefault(false);
    setAutoRepeat(false);  // the navigator repeats by its own clock
    setIconSize(QSize(14, 13));
}

void TNavButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    // The base class runs first so that isDown reflects this press; a press that did not put the
    // button down starts no repeat.
    if (event->button() == Qt::LeftButton && isDown() && Repeats())
        v_navigator->StartRepeat(this);
}

void TNavButton::mouseReleaseEvent(QMouseEvent* event) {
    // The repeat is cleared before the base class handles the release and emits clicked.
    if (event->button() == Qt::LeftButton)
        v_navigator->StopRepeat();
    // Released over the button: the ordinary click makes one more move.
    QPushButton::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- navigator

TDBNavigator::TDBNavigator(QWidget* parent)
    : QWidget(parent), v_hints(DefaultHints()), v_repeatTimer(MakeQtRepeatTimer()) {
    setFocusPolicy(Qt::NoFocus);
    v_repeatTimer->SetTimeout([this] { RepeatTick(); });
    for (int i = 0; i < VisibleButtonCount; ++i) {
        const TButtonLook& look = VisibleButtons[i];
        auto* button = new TNavButton(look.kind, this);
        button->setObjectName(QString::fromLatin1(look.name));
        button->setIcon(ArrowImage(look.image));
        const TNavigateBtn kind = look.kind;
        connect(button, &QPushButton::clicked, this, [this, kind] { RunHandler([this, kind] { BtnClick(kind); }); });
        v_buttons[i] = button;
    }
    // Applies the default hints to the new buttons.
    SetHints(v_hints);
    LayoutButtons();
    // With no data source yet, all four buttons start disabled.
    UpdateButtons();
}

TDBNavigator::~TDBNavigator() = default;

void TDBNavigator::SetDataSource(TDataSource* dataSource) {
    v_link.Follow(dataSource, this, {&TDataSource::StateChange, &TDataSource::DataChange}, [this] { UpdateButtons(); });
}

TFDQuery* TDBNavigator::DataSet() const {
    return v_link.Source() ? v_link.Source()->DataSet() : nullptr;
}

void TDBNavigator::SetHints(const QStringList& hints) {
    QStringList merged = DefaultHints();
    // A shorter list keeps the defaults for the remaining kinds, and extra entries are ignored.
    // With two hints, only first and prior change.
    for (qsizetype i = 0; i < merged.size() && i < hints.size(); ++i)
        merged[i] = hints.at(i);
    v_hints = merged;
    // A button shows only a picture: its short hint is its name.
    for (TNavButton* button : v_buttons) {
        const QString hint = v_hints.at(static_cast<int>(button->Kind()));
        SetHint(button, hint);
        button->setAccessibleName(SplitHint(hint).shortPart);
    }
}

TNavButton* TDBNavigator::Button(TNavigateBtn kind) const {
    for (TNavButton* button : v_buttons) {
        if (button->Kind() == kind)
            return button;
    }
    return nullptr;
}

void TDBNavigator::BtnClick(TNavigateBtn kind) {
    TFDQuery* query = DataSet();
    // A missing source or a closed cursor makes no move.
    if (!query || !query->Active())
        return;
    switch (kind) {
    case TNavigateBtn::nbFirst:
        query->First();
        break;
    case TNavigateBtn::nbPrior:
        query->Prior();
        break;
    case TNavigateBtn::nbNext:
        query->Next();
        break;
    case TNavigateBtn::nbLast:
        query->Last();
        break;
    default:
        break;
    }
}

// First and prior need a cursor not at its beginning, next and last one
// not at its end; a closed cursor disables all four.
void TDBNavigator::UpdateButtons() {
    const TFDQuery* query = DataSet();
    const bool active = query && query->Active();
    const bool backwards = active && !query->Bof();
    const bool forwards = active && !query->Eof();
    for (TNavButton* button : v_buttons) {
        const bool towardsStart = button->Kind() == TNavigateBtn::nbFirst || button->Kind() == TNavigateBtn::nbPrior;
        button->setEnabled(towardsStart ? backwards : forwards);
    }
    // A held button that the move disabled stops repeating; being disabled,
    // it also makes no move when released.
    if (v_repeating && !v_repeating->isEnabled())
        StopRepeat();
}

void TDBNavigator::StartRepeat(TNavButton* button) {
    v_repeating = button;
    v_repeatTimer->Start(InitRepeatPause);
}

void TDBNavigator::StopRepeat() {
    v_repeating = nullptr;
    v_repeatTimer->Stop();
}

// The pointer off the held button suspends the moves; the clock runs on so
// they resume as soon as it is back.
void TDBNavigator::RepeatTick() {
    TNavButton* button = v_repeating;
    if (!button)
        return;
    if (button->isDown()) {
        bool moved = false;
        // moved turns true only once BtnClick has returned inside RunHandler. If it stays false,
        // the repeat ends instead of trying again.
        RunHandler([&] {
            BtnClick(button->Kind());
            moved = true;
        });
        if (!moved) {
            StopRepeat();
            return;
        }
    }
    // The move may have raised a data change whose UpdateButtons stopped the repeat. In that case
    // the clock is not restarted.
    if (v_repeating == button)
        v_repeatTimer->Start(RepeatPause);
}

void TDBNavigator::SetRepeatTimer(std::unique_ptr<TRepeatTimer> timer) {
    // Stopping first means the old clock cannot leave a repeat pending when the new clock arrives.
    StopRepeat();
    v_repeatTimer = std::move(timer);
    v_repeatTimer->SetTimeout([this] { RepeatTick(); });
}

void TDBNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutButtons();
}

// The width is shared equally among the visible buttons, side by side from
// the left edge.
void TDBNavigator::LayoutButtons() {
    // Integer division leaves the remainder unused at the right. A width of 102 gives four
    // 25-pixel buttons and 2 empty pixels.
    const int buttonWidth = width() / VisibleButtonCount;
    for (int i = 0; i < VisibleButtonCount; ++i)
        v_buttons[i]->setGeometry(i * buttonWidth, 0, buttonWidth, height());
}
