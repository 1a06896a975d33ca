// The server's watch stream in the client's windows. The spectator window
// draws the stream's match pixel for pixel as the server's window draws the
// same scene, follows every change, says how the stream stands as it goes
// and comes back (a new server's snapshot replacing the old picture), and
// drops a stream that breaks the format, saying why. The play window with
// the stream shows the whole match and the server's scores while it is live,
// and its own lines while it is away, and says which.

#include "src/client/play/hit_effects.h"
#include "src/client/play/scaled_field.h"
#include "src/client/play/watch_window.h"
#include "src/watch/watch_stream.h"
#include "tests/play/play_fixture.h"
#include "tests/support/scene_pixels.h"
#include "tests/support/server_lines.h"
#include "tests/support/watch_client.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace tankduel::testing {
namespace {

// What the server's own window draws from the scene.
QImage serverPicture(SceneModel& scene) {
    QWidget server;
    server.resize(367, 480);
    SceneView view(&server, scene);
    view.refreshNow();
    return server.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage picture(QWidget& field) {
    QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(367, 480));
    return image;
}

// From the score bar down, the rows are the same in both pictures.
int differingBelowTheCaption(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 49; y < 480; ++y)
        for (int x = 0; x < 367; ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

bool sameMatch(const SceneSnapshot& a, const SceneSnapshot& b) {
    for (int i = 0; i < kElementCount; ++i) {
        const ElementState &p = a.elements[i], &q = b.elements[i];
        if (p.visible != q.visible || (q.visible && (p.x != q.x || p.y != q.y || p.angle != q.angle)))
            return false;
    }
    return a.label1 == b.red && a.label2 == b.blue;
}

QString awayText(std::uint16_t port, const QString& why) {
    return QString("Watch stream: Not connected to 127.0.0.1:%1: %2. Trying again every second.").arg(port).arg(why);
}

TEST(WatchWindow, ShowsTheStreamsMatchAsTheServersWindowDrawsIt) {
    SceneModel server;
    applyLines(server, {"2120 140;45", "10100 60;90", "11200 300;10"});
    WatchStream stream(server, 0);
    WatchWindow window(QStringLiteral("127.0.0.1"), stream.port());
    window.show();
    EXPECT_EQ(window.windowTitle(), "tankduel watch");
    ASSERT_TRUE(processUntil([&] {
        return window.stream().isLive() && sameMatch(window.scene().peek(), server.peek());
    })) << window.statusText().toStdString();
    EXPECT_EQ(window.statusText(), QString("Watch stream: Connected to 127.0.0.1:%1").arg(stream.port()));
    EXPECT_FALSE(window.screen().banner().shown()) << window.screen().banner().title().toStdString();
    EXPECT_EQ(window.screen().score().state, ScoreShown::State::Live);
    window.view().refreshNow();
    EXPECT_EQ(window.view().Label2->text(), "1") << "blue's hit on the red tank";
    EXPECT_EQ(differingBelowTheCaption(picture(window.field()), serverPicture(server)), 0);

    // Each change follows: the red shell hits, the blue tank turns.
    applyLines(server, {"11290 140;0", "20280 128;90"});
    ASSERT_TRUE(processUntil([&] { return sameMatch(window.scene().peek(), server.peek()); }));
    window.view().refreshNow();
    EXPECT_EQ(window.view().Label1->text(), "1");
    // Once the hit's burst and pulse are over.
    for (int frame = 0; frame < HitEffects::kFrames; ++frame)
        window.effects().advanceFrame();
    EXPECT_EQ(differingBelowTheCaption(picture(window.field()), serverPicture(server)), 0);
}

TEST(WatchWindow, TheStreamGoesAndANewServersSnapshotReplacesThePicture) {
    auto server = std::make_unique<SceneModel>();
    applyLines(*server, {"11290 140;0", "2120 140;0"});
    auto stream = std::make_unique<WatchStream>(*server, 0);
    const std::uint16_t port = stream->port();
    WatchWindow window(QStringLiteral("127.0.0.1"), port);
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.stream().isLive(); }));

    QStringList shown;
    QObject::connect(&window.stream(), &WatchConnection::statusChanged, [&](const QString& s) { shown << s; });
    stream.reset();
    const QString refused = awayText(
        port, QString("refused; start tankduel-server with TANKDUEL_WATCH_PORT=%1 on this computer").arg(port));
    ASSERT_TRUE(processUntil([&] { return window.statusText() == refused; })) << window.statusText().toStdString();
    EXPECT_EQ(shown, (QStringList{awayText(port, "closed by the server"), refused}));
    EXPECT_FALSE(window.stream().isLive());
    EXPECT_EQ(window.screen().banner().title(), "Not connected");
    EXPECT_EQ(window.screen().score().state, ScoreShown::State::LastKnown);
    // The last picture stays.
    EXPECT_TRUE(window.scene().peek()[Element::RedShell].visible);
    EXPECT_EQ(window.scene().peek().label1, 1);

    // A new server on the port: its match from the start.
    server = std::make_unique<SceneModel>();
    applyLines(*server, {"20200 200;0"});
    stream = std::make_unique<WatchStream>(*server, port);
    ASSERT_TRUE(processUntil([&] { return window.stream().isLive(); })) << window.statusText().toStdString();
    ASSERT_TRUE(processUntil([&] { return sameMatch(window.scene().peek(), server->peek()); }));
    EXPECT_FALSE(window.scene().peek()[Element::RedShell].visible) << "the new server's shells are hidden";
    EXPECT_FALSE(window.screen().banner().shown());
    window.view().refreshNow();
    EXPECT_EQ(window.view().Label1->text(), "0");
    EXPECT_EQ(differingBelowTheCaption(picture(window.field()), serverPicture(*server)), 0);
}

TEST(WatchWindow, AStreamThatBreaksTheFormatIsDroppedAndSaysWhy) {
    // Something else on the port: it answers with bytes of its own.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
    QObject::connect(&other, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = other.nextPendingConnection())
            socket->write("HTTP/1.1 200 OK\r\n");
    });
    WatchWindow window(QStringLiteral("127.0.0.1"), other.serverPort());
    const QString why = awayText(other.serverPort(),
                                 "malformed stream, line 1: 'HTTP/1.1 200 OK\\r': not 10, 11, 20, "
                                 "21 or s");
    ASSERT_TRUE(processUntil([&] {
        return window.stream().connection().attempts() >= 2 && window.statusText() == why;
    })) << window.statusText().toStdString();
    EXPECT_FALSE(window.stream().isLive());
}

// Every place of the real stream taken: the window says so, once, however
// often it tries, and is connected once a place frees.
TEST(WatchWindow, SaysEveryPlaceIsTakenAndGetsOneOnceItFrees) {
    SceneModel server;
    WatchStream stream(server, 0);
    std::vector<std::unique_ptr<WatchClient>> watchers;
    for (int i = 0; i < WatchStream::kMaxWatchers; ++i) {
        watchers.push_back(std::make_unique<WatchClient>(stream.port()));
        ASSERT_TRUE(watchers.back()->nextBlock());
    }
    WatchWindow window(QStringLiteral("127.0.0.1"), stream.port());
    QStringList shown;
    QObject::connect(&window.stream(), &WatchConnection::statusChanged, [&](const QString& s) { shown << s; });
    const QString full = awayText(stream.port(), "all 64 watch places are taken");
    ASSERT_TRUE(processUntil([&] {
        return window.stream().connection().attempts() >= 3 && window.statusText() == full;
    })) << window.statusText().toStdString();
    EXPECT_FALSE(window.stream().isLive());

    watchers.pop_back();
    ASSERT_TRUE(processUntil([&] { return window.stream().isLive(); })) << window.statusText().toStdString();
    const QString connected = QString("Watch stream: Connected to 127.0.0.1:%1").arg(stream.port());
    EXPECT_EQ(window.statusText(), connected);
    EXPECT_EQ(shown, (QStringList{QString("Watch stream: Connecting to 127.0.0.1:%1...").arg(stream.port()), connected,
                                  full, connected}));
}

class PlayWithStream : public PlayFixture {
protected:
    QImage fieldPicture() {
        window->field().view().refreshNow();
        if (window->field().streamView())
            window->field().streamView()->refreshNow();
        return picture(window->field());
    }

    SceneModel server; // the match the stream sends: another player's lines
};

TEST_F(PlayWithStream, TheFieldShowsTheWholeMatchWhileTheStreamIsLiveAndItsOwnLinesWhileItIsAway) {
    open(Seat::RedOnly);
    applyLines(server, {"20200 300;180", "2120 140;0"}); // the other side drove and scored
    auto stream = std::make_unique<WatchStream>(server, 0);
    const std::uint16_t port = stream->port();
    window->useWatchStream(port);
    ASSERT_TRUE(processUntil([&] { return window->field().showsStream(); })) << window->streamText().toStdString();
    EXPECT_EQ(window->streamText(), QString("Watch stream: Connected to 127.0.0.1:%1").arg(port));
    EXPECT_TRUE(window->screen().isKnown(Element::BlueTank)) << "the other tank, from the stream";
    ASSERT_TRUE(processUntil([&] { return sameMatch(window->field().streamScene()->peek(), server.peek()); }));
    const QImage live = fieldPicture();
    EXPECT_EQ(differingBelowTheCaption(live, serverPicture(server)), 0);
    EXPECT_EQ(window->field().streamView()->Label2->text(), "1");
    EXPECT_TRUE(colourNear(live, 215, 305, kBlueBody)) << "the other tank, where the stream has it";

    // The keys still drive, and the lines still go to the game port.
    press(Qt::Key_W);
    ASSERT_FALSE(tick(2).empty());
    release(Qt::Key_W);

    stream.reset();
    ASSERT_TRUE(processUntil([&] {
        return !window->field().showsStream() &&
               window->streamText().startsWith(QString("Watch stream: Not connected to 127.0.0.1:%1").arg(port));
    })) << window->streamText().toStdString();
    EXPECT_FALSE(window->screen().isKnown(Element::BlueTank)) << "the other tank's place is not known now";
    EXPECT_TRUE(window->screen().isKnown(Element::RedTank));
    // Its own lines: the red tank moved up, the blue tank at its start.
    SceneModel own;
    applyLines(own, listener.lines());
    const QImage away = fieldPicture();
    EXPECT_EQ(differingBelowTheCaption(away, serverPicture(own)), 0);
    EXPECT_EQ(window->field().view().Label2->text(), "0");

    // Back: the whole match again.
    WatchStream again(server, port);
    ASSERT_TRUE(processUntil([&] { return window->field().showsStream(); })) << window->streamText().toStdString();
}

} // namespace
} // namespace tankduel::testing
