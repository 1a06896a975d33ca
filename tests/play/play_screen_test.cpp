// The play and watch windows as they open and as their connection goes and
// comes: at most 1280 by 700 with the field at least the design's size and
// no text wrapped; while not connected, a banner over the dimmed field says
// why, the keys send nothing, a tank whose place is not known is not drawn
// and the score is marked as the last known; all back once connected. F11
// toggles full screen in both.

#include "src/client/play/field_column.h"
#include "src/client/play/scaled_field.h"
#include "src/client/play/watch_window.h"
#include "src/watch/watch_stream.h"
#include "tests/play/play_fixture.h"
#include "tests/support/scene_pixels.h"
#include "tests/support/server_lines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <iostream>

namespace tankduel::testing {
namespace {

QImage shown(ScaledField& field) {
    // repaint() paints now, so the grab shows the latest state. The RGB32 format gives every
    // pixel() read the same form.
    field.repaint();
    return field.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A point of the field, in the scaled field's pixels.
QPoint at(ScaledField& field, QPointF design) {
    // The design point is multiplied by the field's scale and offset by where the field sits in
    // the widget.
    return field.fieldRect().topLeft() + (design * field.scale()).toPoint();
}

// Pixels near `colour` in the design box, as the field shows it.
int pixelsOf(ScaledField& field, const QImage& image, QRectF design, QRgb colour) {
    const QRect box(at(field, design.topLeft()), at(field, design.bottomRight()));
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += colourNear(image, x, y, colour, 20);
    return n;
}

// The 30 by 30 boxes at each tank's start, where the reports place it (8, 128 and 280, 128).
const QRectF kRedStart(8, 128, 30, 30), kBlueStart(280, 128, 30, 30);

// The texts under the field that wrap a line of theirs at the window's width.
QStringList wrappedTexts(QWidget& window) {
    QStringList wrapped;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        // A label wraps when it needs more height at its own width than at a width of 100000,
        // where every line fits.
        if (label->heightForWidth(label->width()) > label->heightForWidth(100000))
            wrapped << label->text();
    }
    return wrapped;
}

void typeKey(QWidget& window, int key) {
    // The events go straight to the window, not through the fixture's key path, so they also reach
    // the watch window.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

void expectFitsALaptop(QWidget& window, ScaledField& field, const char* which) {
    EXPECT_LE(window.width(), kMaxOpenWidth) << which;
    EXPECT_LE(window.height(), kMaxOpenHeight) << which;
    EXPECT_GE(field.fieldRect().width(), 367) << which;
    EXPECT_GE(field.fieldRect().height(), 480) << which;
    EXPECT_EQ(wrappedTexts(window), QStringList()) << which << ": texts wrapped at " << window.width();
}

class PlayScreenTest : public PlayFixture {};

TEST_F(PlayScreenTest, EveryWindowOpensWithinALaptopsScreenWithNoTextWrapped) {
    SceneModel match;
    // Port 0, with stream.port() read back afterwards.
    WatchStream stream(match, 0);
    struct Case {
        const char* which;
        Seat seat;
        bool withStream;
    };
    const Case cases[] = {
        {"hot seat", Seat::HotSeat, false},
        {"red", Seat::RedOnly, false},
        {"blue with the stream", Seat::BlueOnly, true},
        {"hot seat with the stream", Seat::HotSeat, true},
    };
    for (const Case& c : cases) {
        open(c.seat);
        if (c.withStream) {
            window->useWatchStream(stream.port());
            // The stream panel must be shown before sizes are checked, since it takes room.
            ASSERT_TRUE(processUntil([&] { return window->field().showsStream(); })) << c.which;
        }
        expectFitsALaptop(*window, window->screen(), c.which);
        // Printed for reading only; nothing checks these figures.
        std::cout << "[  figures ] " << c.which << " opens at " << window->width() << "x" << window->height()
                  << ", the field at " << window->screen().scale() << " times the design's size\n";
        // Each open() makes a new window, so this F1 shows the help. The help must not wrap
        // either.
        tap(Qt::Key_F1);
        EXPECT_FALSE(window->helpText().isEmpty());
        EXPECT_EQ(wrappedTexts(*window), QStringList()) << c.which << " with the help shown";
    }
    WatchWindow watch(QStringLiteral("127.0.0.1"), stream.port());
    watch.show();
    ASSERT_TRUE(processUntil([&] { return watch.stream().isLive(); }));
    expectFitsALaptop(watch, watch.screen(), "watch");
}

TEST_F(PlayScreenTest, AwayTheFieldDimsUnderTheReasonTheKeysSendNothingAndItAllComesBack) {
    open(Seat::RedOnly);
    ScaledField& screen = window->screen();
    EXPECT_FALSE(screen.banner().shown());
    // A point of open ground in design units, used to tell whether the field is dimmed.
    const QPoint ground = at(screen, {200, 400});
    QImage image = shown(screen);
    EXPECT_TRUE(colourNear(image, ground.x(), ground.y(), kGround));
    EXPECT_GT(pixelsOf(screen, image, kRedStart, kRedBody), 20) << "red's tank";
    // A red-only window has no report of blue's place, so it draws nothing there instead of
    // guessing.
    EXPECT_EQ(pixelsOf(screen, image, kBlueStart, kBlueBody), 0) << "a guess at blue's place";
    EXPECT_FALSE(screen.isKnown(Element::BlueTank));

    // The banner as each status shows: closed first, then refused.
    QStringList banners;
    // Every status change stores the banner as it stood then, so the order of banners can be
    // checked.
    QObject::connect(&window->connection(), &ReconnectingSocket::statusChanged,
                     [&] { banners << screen.banner().title() + " | " + screen.banner().detail(); });
    const std::uint16_t port = listener.port();
    // Stopping the listener first closes the connection. The retry is then refused, giving two
    // statuses.
    listener.stop();
    ASSERT_TRUE(processUntil([&] { return banners.size() >= 2; }));
    const QString server = QString("Server 127.0.0.1:%1: ").arg(port);
    const QString rest = "\nThe keys do nothing until it is back.\nTrying again every second.";
    EXPECT_EQ(banners.mid(0, 2), (QStringList{"Not connected | " + server + "closed by the server" + rest,
                                              "Not connected | " + server + "refused" + rest}));
    EXPECT_TRUE(screen.banner().dims());
    EXPECT_EQ(screen.score().state, ScoreShown::State::LastKnown);
    image = shown(screen);
    // A gray level below 0xA0 shows the ground has darkened.
    EXPECT_LT(qGray(image.pixel(ground)), 0xA0) << "the field dimmed";
    EXPECT_EQ(pixelsOf(screen, image, kBlueStart, kBlueBody), 0) << "a guess at blue's place";

    const std::size_t sent = window->linesSent();
    // Each key is pressed and a tick is stepped while away. linesSent() must not grow, and no
    // shell may fly.
    for (int key : {Qt::Key_W, Qt::Key_Space, Qt::Key_N}) {
        press(key);
        window->stepTick();
        release(key);
    }
    EXPECT_EQ(window->linesSent(), sent);
    EXPECT_FALSE(window->game().side(Side::Red).shellFlying) << "fired while away";

    // A new listener on the old port lets the window's retries connect again.
    RecordingListener back(port);
    ASSERT_TRUE(processUntil([&] { return window->connection().isConnected(); }));
    EXPECT_FALSE(screen.banner().shown());
    EXPECT_EQ(screen.score().state, ScoreShown::State::Live);
    image = shown(screen);
    EXPECT_TRUE(colourNear(image, ground.x(), ground.y(), kGround)) << "no longer dimmed";
    EXPECT_GT(pixelsOf(screen, image, kRedStart, kRedBody), 20) << "red's tank";
    // One tick with W held must now send lines.
    press(Qt::Key_W);
    window->stepTick();
    release(Qt::Key_W);
    EXPECT_GT(window->linesSent(), sent) << "the keys drive again";
}

TEST(WatchScreen, AwayNoTankIsDrawnAndTheScoreIsTheLastKnown) {
    auto match = std::make_unique<SceneModel>();
    applyLines(*match, {"2120 140;0", "2120 140;0"}); // blue's shell on the red tank, twice
    auto stream = std::make_unique<WatchStream>(*match, 0);
    const std::uint16_t port = stream->port();
    WatchWindow window(QStringLiteral("127.0.0.1"), port);
    window.show();
    ScaledField& screen = window.screen();
    // Before the stream is live, the banner says Connecting and no score is known.
    EXPECT_EQ(screen.banner().title(), "Connecting...");
    EXPECT_EQ(screen.scoreText(), "Red - : - Blue");
    ASSERT_TRUE(processUntil([&] { return window.stream().isLive(); }));
    // Redraws at once from the stream, so the checks below see the applied lines.
    window.view().refreshNow();
    EXPECT_FALSE(screen.banner().shown());
    // The two hits recorded above give blue 2.
    EXPECT_EQ(screen.scoreText(), "Red 0 : 2 Blue");
    EXPECT_GT(pixelsOf(screen, shown(screen), kRedStart, kRedBody), 20);

    // Dropping the stream makes its connection first close, then be refused.
    stream.reset();
    ASSERT_TRUE(processUntil([&] { return screen.banner().detail().contains("refused"); }))
        << screen.banner().detail().toStdString();
    EXPECT_EQ(screen.banner().title(), "Not connected");
    EXPECT_TRUE(screen.banner().detail().startsWith(QString("Watch stream 127.0.0.1:%1: ").arg(port)));
    EXPECT_EQ(screen.score().state, ScoreShown::State::LastKnown);
    // The score is kept as last known, but the tank is not drawn.
    EXPECT_EQ(screen.scoreText(), "Red 0 : 2 Blue");
    EXPECT_EQ(pixelsOf(screen, shown(screen), kRedStart, kRedBody), 0) << "a tank whose place is not known";

    // A new stream on the same port lets the watch window reconnect.
    stream = std::make_unique<WatchStream>(*match, port);
    ASSERT_TRUE(processUntil([&] { return window.stream().isLive(); }));
    EXPECT_FALSE(screen.banner().shown());
    EXPECT_EQ(screen.score().state, ScoreShown::State::Live);
    EXPECT_GT(pixelsOf(screen, shown(screen), kRedStart, kRedBody), 20);
}

TEST_F(PlayScreenTest, F11TogglesFullScreenInBothWindows) {
    open();
    SceneModel match;
    WatchStream stream(match, 0);
    WatchWindow watch(QStringLiteral("127.0.0.1"), stream.port());
    watch.show();
    struct Case {
        const char* which;
        QWidget* window;
        ScaledField* field;
    };
    // The same checks run for the play window and the watch window.
    for (const Case& c : {Case{"play", window.get(), &window->screen()}, Case{"watch", &watch, &watch.screen()}}) {
        const QSize opened = c.window->size();
        // F11 sets the full-screen state at once, while the size follows through the event loop.
        typeKey(*c.window, Qt::Key_F11);
        EXPECT_TRUE(c.window->windowState() & Qt::WindowFullScreen) << c.which;
        ASSERT_TRUE(processUntil([&] { return c.window->size() == c.window->screen()->size(); })) << c.which;
        // The field keeps its shape, so it fills the width or the height, not always both.
        EXPECT_TRUE(c.field->fieldRect().width() == c.field->width() ||
                    c.field->fieldRect().height() == c.field->height())
            << c.which << ": the field fills the room";
        typeKey(*c.window, Qt::Key_F11);
        EXPECT_FALSE(c.window->windowState() & Qt::WindowFullScreen) << c.which;
        // A second F11 brings the window back to the size it opened at.
        ASSERT_TRUE(processUntil([&] { return c.window->size() == opened; })) << c.which;
    }
}

} // namespace
} // namespace tankduel::testing
