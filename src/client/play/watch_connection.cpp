/*
 * Joins a reconnecting socket to a WatchReader and the scene. Each new connection starts a fresh
 * reader, and the reader passes each complete block to be applied to the scene and announced. A
 * snapshot block tells the policy the stream started. Any applied block makes the stream live, and
 * a disconnect makes it not live. Bytes the reader rejects drop the connection, with the reader's
 * failure as the reason.
 */
#include "src/client/play/watch_connection.h"

namespace tankduel {

WatchConnection::WatchConnection(const QString& host, quint16 port, SceneModel& scene, QObject* parent)
    : QObject(parent), scene_(scene), connection_(host, port, ReconnectPolicy::Link::WatchStream, this) {
    // A fresh reader per connection, so no partial line from an earlier connection is carried into
    // the new one.
    connect(&connection_, &ReconnectingSocket::connected, this, [this] { reader_ = WatchReader(); });
    connect(&connection_, &ReconnectingSocket::disconnected, this, [this] { setLive(false); });
    connect(&connection_, &ReconnectingSocket::received, this, &WatchConnection::take);
    connect(&connection_, &ReconnectingSocket::statusChanged, this, &WatchConnection::statusChanged);
}

void WatchConnection::take(const QByteArray& bytes) {
    const bool ok = reader_.take(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                 [this](const WatchBlock& block, std::string_view) {
                                     applyWatchBlock(scene_, block);
                                     emit blockApplied(block);
                                     if (block.snapshot)
                                         connection_.streamStarted();
                                     setLive(true);
                                 });
    // Dropping hands the reader's failure to the socket as the reason shown, and the next attempt
    // follows.
    if (!ok)
        connection_.drop(failureOfStream(reader_));
}

void WatchConnection::setLive(bool live) {
    // liveChanged fires only on an actual change.
    if (live == live_)
        return;
    live_ = live;
    emit liveChanged(live);
}

} // namespace tankduel
