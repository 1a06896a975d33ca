#include "src/window/scene_view.h"

#include "src/window/line_text.h"
#include "src/window/scene/design_geometry.h"

#include <QEvent>
#include <QScreen>

#include <cmath>
#include <limits>

namespace tankduel {

namespace {

constexpr qreal kFallbackFrameRate = 60; // Hz, when the screen tells none

} // namespace

SceneView::SceneView(QWidget* window, SceneModel& model)
    : window_(window), model_(model), pacer_([this] { showModel(); }, [this] { return frameLength(); }) {
    QPalette background = window->palette();
    background.setColor(QPalette::Window, QColor::fromRgba(kBackground));
    window->setPalette(background);
    window->setAutoFillBackground(true);

    // Siblings stack in creation order, which is the paint order.
    Edit1 = new QLineEdit(window);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(std::numeric_limits<int>::max()); // a line is held whole
    QPalette text = Edit1->palette();
    text.setColor(QPalette::Text, Qt::black);
    Edit1->setPalette(text);

    field = new FieldOverlay(window);
    field->setObjectName(QStringLiteral("field"));

    Panel1 = new ScoreBar(window);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new ScoreLabel(Panel1, QColor::fromRgba(kRedLabel), QStringLiteral("0"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new ScoreLabel(Panel1, QColor::fromRgba(kBlueLabel), QStringLiteral("0"));
    Label2->setObjectName(QStringLiteral("Label2"));

    layout();
    window->installEventFilter(this);
    model_.setOnChanged([this] { requestRefresh(); });
    refreshNow();
}

SceneView::~SceneView() {
    model_.setOnChanged(nullptr);
}

void SceneView::showModel() {
    const SceneSnapshot scene = model_.snapshot();
    if (scene.edit1Version != shownEdit1Version_) {
        shownEdit1Version_ = scene.edit1Version;
        const QString line = lineToText(scene.edit1);
        // Writing the held text again would drop the user's selection; but
        // when the lines differed, one of them replaced it already.
        if (scene.edit1LinesDiffered || line != Edit1->text()) {
            Edit1->setText(line);
            // setText leaves the cursor at the end, which would scroll a long
            // line's start (its digits) out of view.
            Edit1->setCursorPosition(0);
        }
    }
    Label1->setText(QString::number(scene.label1));
    Label2->setText(QString::number(scene.label2));
    field->setElements(scene);
    emit refreshed();
}

bool SceneView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize)
        layout();
    return QObject::eventFilter(watched, event);
}

void SceneView::layout() {
    const int width = window_->width();
    Edit1->setGeometry(0, 0, width, design::kEdit1Height);
    Panel1->setGeometry(0, design::kEdit1Height, width, design::kPanel1Height);
    Label1->setGeometry(0, 0, design::kLabelWidth, design::kPanel1Height);
    Label2->setGeometry(width - design::kLabelWidth, 0, design::kLabelWidth, design::kPanel1Height);
    // The field spans the whole window; the free elements keep their scene
    // coordinates whatever its size.
    field->setGeometry(0, 0, width, window_->height());
}

std::chrono::nanoseconds SceneView::frameLength() const {
    const QScreen* screen = window_->screen();
    qreal rate = screen ? screen->refreshRate() : 0;
    if (!(rate >= 1))
        rate = kFallbackFrameRate;
    return std::chrono::nanoseconds(std::llround(1e9 / rate));
}

} // namespace tankduel
