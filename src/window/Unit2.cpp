#include "src/window/Unit2.h"

#include "src/feed/position_batch.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene/position_update.h"
#include "src/window/scene_view.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Сервер"));
    resize(tankduel::design::kClientWidth, tankduel::design::kClientHeight);
    // The view registers itself for the model's changes: workers only mark
    // the scene changed and the UI repaints when it gets to it.
    view_ = std::make_unique<tankduel::SceneView>(this, scene_);
    TcpServer1.OnExecute = [this](tankduel::ConnectionContext& context) { TcpServer1Execute(context); };
}

TForm2::~TForm2() {
    FormDestroy(this);
}

void TForm2::FormShow(QObject*) {
    scene_.change().setCounters(0, 0);
    TcpServer1.setActive(true);
}

void TForm2::FormDestroy(QObject*) {
    TcpServer1.setActive(false);
}

void TForm2::TcpServer1Execute(tankduel::ConnectionContext& AContext) {
    // The line, and the whole lines that arrived with it, in one change.
    tankduel::PositionBatch batch;
    tankduel::readPositionBatch(AContext.lineReader(), tankduel::FormatSettings, batch);
    const int hits = tankduel::applyPositionLines(scene_, batch.lines());
    // The connection's own counts, for the report of its end.
    AContext.tally().add(batch, hits, tankduel::FormatSettings.DecimalSeparator);
    if (const tankduel::NumberFailure* failure = batch.failure())
        failure->raise();
}
