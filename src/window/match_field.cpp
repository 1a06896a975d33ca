#include "src/window/match_field.h"

#include "src/window/scene/design_geometry.h"

namespace tankduel {

MatchField::MatchField(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    // Siblings stack in creation order, which is the paint order.
    field = new FieldOverlay(this);
    field->setObjectName(QStringLiteral("field"));
    Panel1 = new ScoreBar(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new ScoreLabel(Panel1, QColor::fromRgba(kRedLabel), QStringLiteral("0"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new ScoreLabel(Panel1, QColor::fromRgba(kBlueLabel), QStringLiteral("0"));
    Label2->setObjectName(QStringLiteral("Label2"));
    placeElements();
}

void MatchField::showScene(const SceneSnapshot& scene) {
    Label1->setText(QString::number(scene.label1));
    Label2->setText(QString::number(scene.label2));
    field->setElements(scene);
}

void MatchField::resizeEvent(QResizeEvent* event) {
    placeElements();
    QWidget::resizeEvent(event);
}

void MatchField::placeElements() {
    const int width = this->width();
    // The bar keeps its place under the message field's, whether or not a
    // message field stands there.
    Panel1->setGeometry(0, design::kEdit1Height, width, design::kPanel1Height);
    Label1->setGeometry(0, 0, design::kLabelWidth, design::kPanel1Height);
    Label2->setGeometry(width - design::kLabelWidth, 0, design::kLabelWidth, design::kPanel1Height);
    // The free elements keep their scene coordinates whatever the size.
    field->setGeometry(0, 0, width, height());
}

} // namespace tankduel
