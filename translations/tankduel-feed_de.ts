<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source> (the server&apos;s TANKDUEL_WATCH_PORT)</source>
        <translation> (TANKDUEL_WATCH_PORT des Servers)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>%1 wants a whole number, not &apos;%2&apos;</source>
        <translation>%1 erwartet eine ganze Zahl, nicht „%2“</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3, not %4</source>
        <translation>%1 muss zwischen %2 und %3 liegen, nicht %4</translation>
    </message>
    <message>
        <source>%1 wants a number, not &apos;%2&apos;</source>
        <translation>%1 erwartet eine Zahl, nicht „%2“</translation>
    </message>
    <message>
        <source>--decimal wants one character that is not a digit, sign, space, semicolon or e/E, not &apos;%1&apos;</source>
        <translation>--decimal erwartet ein Zeichen, das keine Ziffer, kein Vorzeichen, kein Leerzeichen, kein Semikolon und kein e/E ist, nicht „%1“</translation>
    </message>
    <message>
        <source>--port must lie between 1 and 65535 (listen: 0 for a free port), not %1</source>
        <translation>--port muss zwischen 1 und 65535 liegen (listen: 0 für einen freien Port), nicht %1</translation>
    </message>
    <message>
        <source>--port must lie between 1 and 65535, not 0 (a free port is for listen only)</source>
        <translation>--port muss zwischen 1 und 65535 liegen, nicht 0 (ein freier Port nur für listen)</translation>
    </message>
    <message>
        <source>--computer and --player do not go together: against the computer you play the other side here</source>
        <translation>--computer und --player gehen nicht zusammen: gegen den Computer spielst du hier die andere Seite</translation>
    </message>
    <message>
        <source>%1 is for the computer: give --computer red|blue too</source>
        <translation>%1 gilt dem Computer: gib auch --computer red|blue an</translation>
    </message>
    <message>
        <source>--host needs a name or an address</source>
        <translation>--host braucht einen Namen oder eine Adresse</translation>
    </message>
    <message>
        <source>--line must be one line, without a line feed</source>
        <translation>--line muss eine Zeile sein, ohne Zeilenvorschub</translation>
    </message>
    <message>
        <source>--player wants 1 (red) or 2 (blue), not &apos;%1&apos;</source>
        <translation>--player erwartet 1 (Rot) oder 2 (Blau), nicht „%1“</translation>
    </message>
    <message>
        <source>--computer wants red or blue, not &apos;%1&apos;</source>
        <translation>--computer erwartet red oder blue, nicht „%1“</translation>
    </message>
    <message>
        <source>--level wants easy, normal or hard, not &apos;%1&apos;</source>
        <translation>--level erwartet easy, normal oder hard, nicht „%1“</translation>
    </message>
    <message>
        <source>unknown mode &apos;%1&apos; (want %2)</source>
        <translation>unbekannter Modus „%1“ (erwartet: %2)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 needs a FILE</source>
        <translation>%1 braucht FILE</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>no mode given (want %1)</source>
        <translation>kein Modus angegeben (erwartet: %1)</translation>
    </message>
    <message>
        <source>%1 does not apply to %2</source>
        <translation>%1 gilt nicht für %2</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>host not found</source>
        <translation>Host nicht gefunden</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>closed by the server</source>
        <translation>vom Server geschlossen</translation>
    </message>
    <message>
        <source>malformed stream, %1</source>
        <translation>fehlerhafter Datenstrom, %1</translation>
    </message>
    <message numerus="yes">
        <source>all %n watch places are taken</source>
        <translation>
            <numerusform>der %n Zuschauerplatz ist belegt</numerusform>
            <numerusform>alle %n Zuschauerplätze sind belegt</numerusform>
        </translation>
    </message>
    <message>
        <source>closed</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <source>cannot resolve %1: %2</source>
        <translation>%1 lässt sich nicht auflösen: %2</translation>
    </message>
    <message>
        <source>cannot connect to %1: %2</source>
        <translation>keine Verbindung zu %1: %2</translation>
    </message>
    <message>
        <source>Not connected yet: about to connect to %1</source>
        <translation>Noch nicht verbunden: gleich geht es zu %1</translation>
    </message>
    <message>
        <source>Watch stream: %1</source>
        <translation>Zuschauer-Stream: %1</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbinde mit %1...</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>connected to %1</source>
        <translation>verbunden mit %1</translation>
    </message>
    <message>
        <source>not connected to %1: %2</source>
        <translation>nicht verbunden mit %1: %2</translation>
    </message>
    <message>
        <source>%1; trying again every second</source>
        <translation>%1; neuer Versuch jede Sekunde</translation>
    </message>
    <message>
        <source>Not connected to %1: %2</source>
        <translation>Nicht verbunden mit %1: %2</translation>
    </message>
    <message>
        <source>%1; start tankduel-server on this computer</source>
        <translation>%1; starte tankduel-server auf diesem Computer</translation>
    </message>
    <message>
        <source>%1; start tankduel-server with TANKDUEL_WATCH_PORT=%2 on this computer</source>
        <translation>%1; starte tankduel-server mit TANKDUEL_WATCH_PORT=%2 auf diesem Computer</translation>
    </message>
    <message>
        <source>%1. Trying again every second.</source>
        <translation>%1. Neuer Versuch jede Sekunde.</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>dem Server</translation>
    </message>
    <message>
        <source>the server at %1 stopped taking lines</source>
        <translation>der Server unter %1 nimmt keine Zeilen mehr an</translation>
    </message>
    <message>
        <source>the server at %1 closed the connection</source>
        <translation>der Server unter %1 hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>sending to %1 failed: %2</source>
        <translation>Senden an %1 fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>LocalServer</name>
    <message>
        <source>the server started for this window ended (status %1)</source>
        <translation>der für dieses Fenster gestartete Server hat sich beendet (Status %1)</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 lässt sich nicht starten: %2</translation>
    </message>
    <message>
        <source>stopped while the server was starting</source>
        <translation>angehalten, während der Server startete</translation>
    </message>
    <message>
        <source>the server started for this window did not answer on port %1</source>
        <translation>der für dieses Fenster gestartete Server antwortete nicht auf Port %1</translation>
    </message>
    <message>
        <source>another server came up on port %1 meanwhile; this window uses it</source>
        <translation>inzwischen lief ein anderer Server auf Port %1 an; dieses Fenster nutzt ihn</translation>
    </message>
</context>
<context>
    <name>MatchBanner</name>
    <message>
        <source>Red wins %1 : %2</source>
        <translation>Rot gewinnt %1 : %2</translation>
    </message>
    <message>
        <source>Blue wins %1 : %2</source>
        <translation>Blau gewinnt %1 : %2</translation>
    </message>
</context>
<context>
    <name>PadInput</name>
    <message>
        <source>Pad %1: spare, two pads drive already</source>
        <translation>Gamepad %1: übrig, zwei Gamepads steuern schon</translation>
    </message>
    <message>
        <source>Pad %1: drives red</source>
        <translation>Gamepad %1: steuert Rot</translation>
    </message>
    <message>
        <source>Pad %1: drives blue</source>
        <translation>Gamepad %1: steuert Blau</translation>
    </message>
    <message>
        <source>Pads: none, no game controller support here (%1)</source>
        <translation>Gamepads: keine, hier keine Gamepad-Unterstützung (%1)</translation>
    </message>
    <message>
        <source>Pads: none seen; plug one in to play with it</source>
        <translation>Gamepads: keins gefunden; steck eins an, um damit zu spielen</translation>
    </message>
    <message>
        <source>Pad controls: left stick or d-pad drive and turn, A (cross) or the right trigger fires, Start: a new round</source>
        <translation>Gamepad: linker Stick oder Steuerkreuz fährt und dreht, A (Kreuz) oder der rechte Trigger feuert, Start: neue Runde</translation>
    </message>
    <message>
        <source>game controller</source>
        <translation>Gamepad</translation>
    </message>
</context>
<context>
    <name>PlayField</name>
    <message>
        <source>Click here to play
the keys go to another window now</source>
        <translation>Hier klicken zum Spielen
die Tasten gehen gerade an ein anderes Fenster</translation>
    </message>
</context>
<context>
    <name>PlayMode</name>
    <message>
        <source>no game controllers: %1</source>
        <translation>keine Gamepads: %1</translation>
    </message>
</context>
<context>
    <name>PlayScreen</name>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <source>Trying again every second.</source>
        <translation>Neuer Versuch jede Sekunde.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>The keys do nothing until it is back.</source>
        <translation>Bis er zurück ist, bewirken die Tasten nichts.</translation>
    </message>
</context>
<context>
    <name>PlaySound</name>
    <message>
        <source>no sound: %1</source>
        <translation>kein Ton: %1</translation>
    </message>
</context>
<context>
    <name>PlayTexts</name>
    <message>
        <source>easy</source>
        <comment>computer level</comment>
        <translation>leicht</translation>
    </message>
    <message>
        <source>hard</source>
        <comment>computer level</comment>
        <translation>schwer</translation>
    </message>
    <message>
        <source>normal</source>
        <comment>computer level</comment>
        <translation>normal</translation>
    </message>
    <message>
        <source>red</source>
        <comment>window title</comment>
        <translation>Rot</translation>
    </message>
    <message>
        <source>blue</source>
        <comment>window title</comment>
        <translation>Blau</translation>
    </message>
    <message>
        <source>N: new round</source>
        <translation>N: neue Runde</translation>
    </message>
    <message>
        <source>R: new match once one is won</source>
        <translation>R: neues Match, sobald eins gewonnen ist</translation>
    </message>
    <message>
        <source>M: sound off and on</source>
        <translation>M: Ton aus und an</translation>
    </message>
    <message>
        <source>F11: full screen</source>
        <translation>F11: Vollbild</translation>
    </message>
    <message>
        <source>F1: more help</source>
        <translation>F1: mehr Hilfe</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the keys</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Red: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires</source>
        <translation>Rot: W/S oder ↑/↓ fahren, A/D oder ←/→ drehen, Leertaste oder Enter feuert</translation>
    </message>
    <message>
        <source>Blue: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires</source>
        <translation>Blau: W/S oder ↑/↓ fahren, A/D oder ←/→ drehen, Leertaste oder Enter feuert</translation>
    </message>
    <message>
        <source>Red: W/S drive, A/D turn, Space fires</source>
        <translation>Rot: W/S fahren, A/D drehen, Leertaste feuert</translation>
    </message>
    <message>
        <source>Blue: ↑/↓ drive, ←/→ turn, Enter fires</source>
        <translation>Blau: ↑/↓ fahren, ←/→ drehen, Enter feuert</translation>
    </message>
    <message>
        <source>Playing on a server started for this window</source>
        <translation>Gespielt wird auf einem für dieses Fenster gestarteten Server</translation>
    </message>
    <message>
        <source>Playing on the server at %1</source>
        <translation>Gespielt wird auf dem Server unter %1</translation>
    </message>
    <message>
        <source>R: a new match (the server started for this window starts again)</source>
        <translation>R: neues Match (der für dieses Fenster gestartete Server startet neu)</translation>
    </message>
    <message>
        <source>A new match begins when the server is restarted.</source>
        <translation>Ein neues Match beginnt, wenn der Server neu gestartet wird.</translation>
    </message>
    <message>
        <source>red against the computer, %1</source>
        <comment>window title</comment>
        <translation>Rot gegen den Computer, %1</translation>
    </message>
    <message>
        <source>blue against the computer, %1</source>
        <comment>window title</comment>
        <translation>Blau gegen den Computer, %1</translation>
    </message>
    <message>
        <source>Red: the computer, level %1 (%2 and %3)</source>
        <translation>Rot: der Computer, Stufe %1 (%2 und %3)</translation>
    </message>
    <message>
        <source>Blue: the computer, level %1 (%2 and %3)</source>
        <translation>Blau: der Computer, Stufe %1 (%2 und %3)</translation>
    </message>
    <message numerus="yes">
        <source>it reacts after %n tick(s)</source>
        <translation>
            <numerusform>reagiert nach %n Tick</numerusform>
            <numerusform>reagiert nach %n Ticks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aims within %n degree(s)</source>
        <translation>
            <numerusform>zielt auf %n Grad genau</numerusform>
            <numerusform>zielt auf %n Grad genau</numerusform>
        </translation>
    </message>
    <message>
        <source>N puts both tanks back at the start.</source>
        <translation>N stellt beide Panzer zurück an den Start.</translation>
    </message>
    <message>
        <source>A held turn stops a moment at every 45 degrees.</source>
        <translation>Eine gehaltene Drehung stockt alle 45 Grad kurz.</translation>
    </message>
    <message>
        <source>Keys count by their place (W A S D, N, M), whatever the layout.</source>
        <translation>Die Tasten zählen nach ihrem Platz (W A S D, N, M), egal welche Tastaturbelegung.</translation>
    </message>
    <message>
        <source>Keys count by their place (W A S D, M), whatever the layout.</source>
        <translation>Die Tasten zählen nach ihrem Platz (W A S D, M), egal welche Tastaturbelegung.</translation>
    </message>
    <message>
        <source>Keep this window focused: a click on the field gives it the keys.</source>
        <translation>Dieses Fenster braucht den Fokus: ein Klick aufs Spielfeld gibt ihm die Tasten.</translation>
    </message>
    <message>
        <source>Hits: exact, the other tank from the watch stream</source>
        <translation>Treffer: genau, der andere Panzer aus dem Zuschauer-Stream</translation>
    </message>
    <message>
        <source>Hits: 30-pixel steps, the watch stream is away (the other tank unknown)</source>
        <translation>Treffer: in 30-Pixel-Schritten, der Zuschauer-Stream ist weg (der andere Panzer unbekannt)</translation>
    </message>
    <message>
        <source>Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)</source>
        <translation>Treffer: in 30-Pixel-Schritten, kein Zuschauer-Stream (--watch-port zeigt den anderen Panzer)</translation>
    </message>
    <message>
        <source>Sound: none, no audio output</source>
        <translation>Ton: keiner, keine Audioausgabe</translation>
    </message>
    <message>
        <source>Sound: off (M turns it on)</source>
        <translation>Ton: aus (M schaltet ihn an)</translation>
    </message>
    <message>
        <source>Sound: on (M turns it off)</source>
        <translation>Ton: an (M schaltet ihn aus)</translation>
    </message>
    <message>
        <source>moving</source>
        <translation>fährt</translation>
    </message>
    <message>
        <source>turning</source>
        <translation>dreht</translation>
    </message>
    <message>
        <source>shell in flight</source>
        <translation>Geschoss im Flug</translation>
    </message>
    <message>
        <source>standing</source>
        <translation>steht</translation>
    </message>
    <message>
        <source>Red tank at (%1, %2), angle %3: %4</source>
        <translation>Roter Panzer bei (%1, %2), Winkel %3: %4</translation>
    </message>
    <message>
        <source>Blue tank at (%1, %2), angle %3: %4</source>
        <translation>Blauer Panzer bei (%1, %2), Winkel %3: %4</translation>
    </message>
</context>
<context>
    <name>PlayWindow</name>
    <message>
        <source>A new match is starting...</source>
        <translation>Ein neues Match beginnt...</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>Schreiben auf die Standardausgabe unmöglich: %1</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>play needs the window, and this tankduel-feed was built without Qt</source>
        <translation>play braucht das Fenster, und dieses tankduel-feed wurde ohne Qt gebaut</translation>
    </message>
    <message>
        <source>watch needs the window, and this tankduel-feed was built without Qt (--print needs none)</source>
        <translation>watch braucht das Fenster, und dieses tankduel-feed wurde ohne Qt gebaut (--print braucht keins)</translation>
    </message>
    <message>
        <source>Run &apos;tankduel-feed --help&apos; for the modes and options.</source>
        <translation>Modi und Optionen: „tankduel-feed --help“.</translation>
    </message>
    <message>
        <source>bench: the --line %1</source>
        <translation>bench: die --line %1</translation>
    </message>
    <message>
        <source>bench: the --line would be %1</source>
        <translation>bench: die --line wäre %1</translation>
    </message>
    <message>
        <source>the server did not close within %1 s</source>
        <translation>der Server hat nicht binnen %1 s geschlossen</translation>
    </message>
    <message>
        <source>the server reset a connection before taking every line</source>
        <translation>der Server hat eine Verbindung zurückgesetzt, bevor er jede Zeile angenommen hatte</translation>
    </message>
    <message>
        <source>the server sent data, which it never should</source>
        <translation>der Server hat Daten gesendet, was er nie tun sollte</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 ist nicht lesbar: %2</translation>
    </message>
    <message>
        <source>the server closed a demo connection</source>
        <translation>der Server hat eine Demo-Verbindung geschlossen</translation>
    </message>
    <message numerus="yes">
        <source>%n connection(s) need more open files than the limit of %1 (raise it with ulimit -n)</source>
        <translation>
            <numerusform>%n Verbindung braucht mehr offene Dateien als das Limit von %1 (mit ulimit -n anheben)</numerusform>
            <numerusform>%n Verbindungen brauchen mehr offene Dateien als das Limit von %1 (mit ulimit -n anheben)</numerusform>
        </translation>
    </message>
    <message>
        <source>port %1: %2</source>
        <translation>Port %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>the server closed after %1 line(s)</source>
        <translation>
            <numerusform>der Server hat nach %1 Zeile geschlossen</numerusform>
            <numerusform>der Server hat nach %1 Zeilen geschlossen</numerusform>
        </translation>
    </message>
    <message>
        <source>the server ended the connection</source>
        <translation>der Server hat die Verbindung beendet</translation>
    </message>
    <message>
        <source>the server did not close the connection within %1 s of the end</source>
        <translation>der Server hat die Verbindung nicht binnen %1 s nach dem Ende geschlossen</translation>
    </message>
    <message>
        <source>cannot read %1 again: %2</source>
        <translation>%1 ist nicht erneut lesbar: %2</translation>
    </message>
    <message>
        <source>the write failed</source>
        <translation>das Schreiben ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>ScoreBand</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>last known score</source>
        <translation>letzter bekannter Stand</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>two simulated players on two connections, about
60 updates a second each; runs until Ctrl-C
without --seconds</source>
        <translation>zwei simulierte Spieler auf zwei Verbindungen, je
etwa 60 Updates pro Sekunde; läuft ohne --seconds
bis Strg-C</translation>
    </message>
    <message>
        <source>sends the lines of FILE in order, R lines a second
(default 60; 0: as fast as the server takes them)</source>
        <translation>sendet die Zeilen von FILE der Reihe nach, R
Zeilen pro Sekunde (Standard 60; 0: so schnell,
wie der Server sie annimmt)</translation>
    </message>
    <message>
        <source>K connections each send N copies of TEXT (default
a red shell that hits: 11290 140;0), end their
stream and wait until the server closes, which it
does after handling every line; prints lines,
seconds and lines per second (gives up after S
seconds, default 120)</source>
        <translation>K Verbindungen senden je N Kopien von TEXT
(Standard: ein roter Schuss, der trifft:
11290 140;0), beenden ihren Strom und warten, bis
der Server schließt, was er tut, sobald er jede
Zeile verarbeitet hat; gibt Zeilen, Sekunden und
Zeilen pro Sekunde aus (gibt nach S Sekunden auf,
Standard 120)</translation>
    </message>
    <message>
        <source>holds C connections open for S seconds (or until
the server has closed them all), then closes them</source>
        <translation>hält C Verbindungen S Sekunden lang offen (oder
bis der Server sie alle geschlossen hat) und
schließt sie dann</translation>
    </message>
    <message>
        <source>a duel on the keyboard: a window with the field
takes the keys and drives the tanks in the
server&apos;s window. Keys count by their place,
whatever the layout: red the keys in the W A S D
places (W/S drive, A/D turn) and Space fires;
blue the arrow keys, Enter fires; the key in N&apos;s
place starts a new round (hot seat only). Both
on one keyboard, or with --player only red (1) or
blue (2), on either set of keys. On this computer
(port 1234), with nothing answering there, it
starts the tankduel-server beside it for itself
(offscreen, its watch stream on 1235, followed),
and stops it when it ends (--no-server: never).
--first-to N ends a match when a side scores N:
a banner names the winner and the keys stop until
a new match (default 5 on a server it started,
else 0: no end); R starts one by starting that
server again. With --watch-port the field
shows the whole match from the server&apos;s watch
stream on port P, and the server&apos;s score; with
--player too, the other tank comes from the
stream, so shells score where they are seen to
touch it and the tank stops at the other
(without the stream, or while it is
away, shells report every 30 pixels and may
miss). A shot and a hit sound; the key in M&apos;s
place, or --mute from the start, turns sound
off (no audio output: silent). With --computer
red or blue the computer drives that side and
you the other, on either set of keys (N does
nothing); --level L: easy, normal (the default)
or hard; --seed N its generator (default 1: the
same keys, the same match). Connects again
every second while the server is away, saying
why (also on stderr); ends when the window
closes</source>
        <translation>ein Duell an der Tastatur: ein Fenster mit dem
Spielfeld nimmt die Tasten und steuert die Panzer
im Fenster des Servers. Die Tasten zählen nach
ihrem Platz, egal welche Tastaturbelegung: Rot die
Tasten auf den Plätzen von W A S D (W/S fahren,
A/D drehen), die Leertaste feuert; Blau die
Pfeiltasten, Enter feuert; die Taste auf dem Platz
von N startet eine neue Runde (nur Hot Seat).
Beide an einer Tastatur, oder mit --player nur Rot
(1) oder Blau (2), auf einem der beiden
Tastensätze. Antwortet auf diesem Computer (Port
1234) niemand, startet es den tankduel-server
daneben für sich selbst (offscreen, sein
Zuschauer-Stream auf 1235, dem es folgt) und
beendet ihn mit sich (--no-server: nie).
--first-to N beendet ein Match, wenn eine Seite N
Treffer erzielt: ein Banner nennt den Sieger, und
die Tasten ruhen bis zu einem neuen Match
(Standard 5 auf einem selbst gestarteten Server,
sonst 0: kein Ende); R startet eins, indem es
diesen Server neu startet. Mit --watch-port zeigt
das Spielfeld das ganze Match aus dem
Zuschauer-Stream des Servers auf Port P und den
Stand des Servers; mit --player dazu kommt der
andere Panzer aus dem Stream, sodass Schüsse dort
treffen, wo sie ihn sichtbar berühren, und der
Panzer am anderen anhält (ohne den Stream, oder
solange er weg ist, melden sich Schüsse alle 30
Pixel und können danebengehen). Ein Schuss- und
ein Treffergeräusch; die Taste auf dem Platz von
M, oder --mute von Anfang an, schaltet den Ton aus
(keine Audioausgabe: stumm). Mit --computer red
oder blue steuert der Computer diese Seite und du
die andere, auf einem der beiden Tastensätze (N
tut nichts); --level L: easy, normal (Standard)
oder hard; --seed N sein Zufallsgenerator
(Standard 1: gleiche Tasten, gleiches Match).
Verbindet sich jede Sekunde neu, solange der
Server weg ist, und sagt warum (auch auf stderr);
endet, wenn das Fenster geschlossen wird</translation>
    </message>
    <message>
        <source>reads the lines of FILE (standard input without
it, or with -) exactly as the server would, and
tells what each does: where a tank or shell goes,
a hit, an ignored line, or why a line closes the
connection (and reading stops there); no server
needed. Exit 1 when a line closes the connection
or the input ends inside a line. With --json, one
JSON object a line: the values as stored, for
scripts</source>
        <translation>liest die Zeilen von FILE (ohne FILE oder mit -:
die Standardeingabe) genau wie der Server und
sagt, was jede bewirkt: wohin ein Panzer oder
Geschoss geht, ein Treffer, eine ignorierte Zeile
oder warum eine Zeile die Verbindung schließt
(dort endet das Lesen); kein Server nötig. Status
1, wenn eine Zeile die Verbindung schließt oder
die Eingabe mitten in einer Zeile endet. Mit
--json ein JSON-Objekt pro Zeile: die Werte wie
gespeichert, für Skripte</translation>
    </message>
    <message>
        <source>a stand-in server without a window, for writing a
client: listens on port P (default 1234; 0: a
free one) over IPv4 and IPv6, never sends a byte,
and tells each line&apos;s verdict as check does, and
how each connection ended (--json: one JSON
object a line, as check&apos;s); Ctrl-C ends it</source>
        <translation>ein Ersatz-Server ohne Fenster, zum Schreiben
eines Clients: lauscht auf Port P (Standard 1234;
0: ein freier) über IPv4 und IPv6, sendet nie ein
Byte und nennt das Urteil über jede Zeile wie
check, und wie jede Verbindung endete (--json: ein
JSON-Objekt pro Zeile, wie bei check); Strg-C
beendet ihn</translation>
    </message>
    <message>
        <source>the match from the watch stream of a server
started with TANKDUEL_WATCH_PORT=P: a window
with the field and the score, for a second
screen (--fullscreen: full screen from the
start; F11 toggles it; --first-to N: a banner
when a side reaches N); with --print no window,
the stream&apos;s bytes on standard output as they
come (the connection&apos;s state on stderr).
Connects again every second while the stream
is away; Ctrl-C ends it</source>
        <translation>das Match aus dem Zuschauer-Stream eines mit
TANKDUEL_WATCH_PORT=P gestarteten Servers: ein
Fenster mit Spielfeld und Stand, für einen zweiten
Bildschirm (--fullscreen: Vollbild von Anfang an;
F11 schaltet um; --first-to N: ein Banner, wenn
eine Seite N erreicht); mit --print kein Fenster,
die Bytes des Streams auf der Standardausgabe, wie
sie kommen (der Zustand der Verbindung auf
stderr). Verbindet sich jede Sekunde neu, solange
der Stream weg ist; Strg-C beendet es</translation>
    </message>
    <message>
        <source>server name or address (default localhost; not for check
and listen)</source>
        <translation>Name oder Adresse des Servers (Standard localhost; nicht für
check und listen)</translation>
    </message>
    <message>
        <source>server port (default 1234; not for check and watch)</source>
        <translation>Port des Servers (Standard 1234; nicht für check und watch)</translation>
    </message>
    <message>
        <source>decimal symbol for fractions; by default the one the server
reads: that of the LC_ALL, LC_NUMERIC or LANG locale (not for
play, which writes whole numbers, and watch). check and listen
read with it</source>
        <translation>Dezimalzeichen für Brüche; standardmäßig das, welches der
Server liest: das der Locale LC_ALL, LC_NUMERIC oder LANG
(nicht für play, das ganze Zahlen schreibt, und watch).
check und listen lesen damit</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>dieser Text</translation>
    </message>
    <message>
        <source>the program&apos;s name and version</source>
        <translation>Name und Version des Programms</translation>
    </message>
    <message>
        <source>Speaks the tankduel line protocol to a running server (default localhost:1234).
</source>
        <translation>Spricht das Zeilenprotokoll von tankduel mit einem laufenden Server (Standard
localhost:1234).
</translation>
    </message>
    <message>
        <source>replay and bench first check their lines as check does: replay refuses a file
with a line that would close the connection (--send-bad sends it all the same,
then exits 1), bench refuses a --line that would close it or be ignored.

Exit status: 0 done (play: its window closed; watch: its window closed or
Ctrl-C), 1 connection or server failure, or a line that closes the
connection, 2 bad arguments.
</source>
        <translation>replay und bench prüfen ihre Zeilen zuerst wie check: replay lehnt eine Datei
mit einer Zeile ab, die die Verbindung schließen würde (--send-bad sendet sie
trotzdem und endet dann mit 1), bench lehnt eine --line ab, die sie schließen
würde oder ignoriert würde.

Exit-Status: 0 fertig (play: sein Fenster geschlossen; watch: sein Fenster
geschlossen oder Strg-C), 1 Verbindungs- oder Serverfehler oder eine Zeile, die
die Verbindung schließt, 2 falsche Argumente.
</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source> MODE [options]</source>
        <translation> MODUS [Optionen]</translation>
    </message>
    <message>
        <source>Modes:</source>
        <translation>Modi:</translation>
    </message>
    <message>
        <source>Common options:</source>
        <translation>Gemeinsame Optionen:</translation>
    </message>
</context>
<context>
    <name>WatchWindow</name>
    <message>
        <source>Watch stream</source>
        <translation>Zuschauer-Stream</translation>
    </message>
    <message>
        <source>Watch stream %1</source>
        <translation>Zuschauer-Stream %1</translation>
    </message>
</context>
</TS>
