<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source> (the server&apos;s TANKDUEL_WATCH_PORT)</source>
        <translation> (le TANKDUEL_WATCH_PORT du serveur)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
    <message>
        <source>%1 wants a whole number, not &apos;%2&apos;</source>
        <translation>%1 attend un nombre entier, pas «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3, not %4</source>
        <translation>%1 doit être compris entre %2 et %3, pas %4</translation>
    </message>
    <message>
        <source>%1 wants a number, not &apos;%2&apos;</source>
        <translation>%1 attend un nombre, pas «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>--decimal wants one character that is not a digit, sign, space, semicolon or e/E, not &apos;%1&apos;</source>
        <translation>--decimal attend un caractère qui ne soit ni un chiffre, ni un signe, ni une espace, ni un point-virgule, ni e/E, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--port must lie between 1 and 65535 (listen: 0 for a free port), not %1</source>
        <translation>--port doit être compris entre 1 et 65535 (listen&#xa0;: 0 pour un port libre), pas %1</translation>
    </message>
    <message>
        <source>--port must lie between 1 and 65535, not 0 (a free port is for listen only)</source>
        <translation>--port doit être compris entre 1 et 65535, pas 0 (un port libre, c&apos;est pour listen seulement)</translation>
    </message>
    <message>
        <source>--computer and --player do not go together: against the computer you play the other side here</source>
        <translation>--computer et --player ne vont pas ensemble&#xa0;: contre l&apos;ordinateur, vous jouez ici l&apos;autre camp</translation>
    </message>
    <message>
        <source>%1 is for the computer: give --computer red|blue too</source>
        <translation>%1 concerne l&apos;ordinateur&#xa0;: donnez aussi --computer red|blue</translation>
    </message>
    <message>
        <source>--host needs a name or an address</source>
        <translation>--host attend un nom ou une adresse</translation>
    </message>
    <message>
        <source>--line must be one line, without a line feed</source>
        <translation>--line doit tenir sur une ligne, sans saut de ligne</translation>
    </message>
    <message>
        <source>--player wants 1 (red) or 2 (blue), not &apos;%1&apos;</source>
        <translation>--player attend 1 (rouge) ou 2 (bleu), pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--computer wants red or blue, not &apos;%1&apos;</source>
        <translation>--computer attend red ou blue, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--level wants easy, normal or hard, not &apos;%1&apos;</source>
        <translation>--level attend easy, normal ou hard, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>unknown mode &apos;%1&apos; (want %2)</source>
        <translation>mode inconnu «&#xa0;%1&#xa0;» (attendu&#xa0;: %2)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <source>%1 needs a FILE</source>
        <translation>%1 attend FILE</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 attend %2</translation>
    </message>
    <message>
        <source>no mode given (want %1)</source>
        <translation>aucun mode donné (attendu&#xa0;: %1)</translation>
    </message>
    <message>
        <source>%1 does not apply to %2</source>
        <translation>%1 ne s&apos;applique pas à %2</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>refused</source>
        <translation>connexion refusée</translation>
    </message>
    <message>
        <source>host not found</source>
        <translation>hôte introuvable</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>délai dépassé</translation>
    </message>
    <message>
        <source>closed by the server</source>
        <translation>fermée par le serveur</translation>
    </message>
    <message>
        <source>malformed stream, %1</source>
        <translation>flux mal formé, %1</translation>
    </message>
    <message numerus="yes">
        <source>all %n watch places are taken</source>
        <translation>
            <numerusform>la %n place de spectateur est prise</numerusform>
            <numerusform>les %n places de spectateur sont toutes prises</numerusform>
        </translation>
    </message>
    <message>
        <source>closed</source>
        <translation>fermée</translation>
    </message>
    <message>
        <source>cannot resolve %1: %2</source>
        <translation>impossible de résoudre %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot connect to %1: %2</source>
        <translation>impossible de joindre %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Not connected yet: about to connect to %1</source>
        <translation>Pas encore connecté&#xa0;: connexion à %1 imminente</translation>
    </message>
    <message>
        <source>Watch stream: %1</source>
        <translation>Flux spectateur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connecté à %1</translation>
    </message>
    <message>
        <source>connected to %1</source>
        <translation>connecté à %1</translation>
    </message>
    <message>
        <source>not connected to %1: %2</source>
        <translation>non connecté à %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1; trying again every second</source>
        <translation>%1&#xa0;; nouvel essai chaque seconde</translation>
    </message>
    <message>
        <source>Not connected to %1: %2</source>
        <translation>Non connecté à %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1; start tankduel-server on this computer</source>
        <translation>%1&#xa0;; lancez tankduel-server sur cet ordinateur</translation>
    </message>
    <message>
        <source>%1; start tankduel-server with TANKDUEL_WATCH_PORT=%2 on this computer</source>
        <translation>%1&#xa0;; lancez tankduel-server avec TANKDUEL_WATCH_PORT=%2 sur cet ordinateur</translation>
    </message>
    <message>
        <source>%1. Trying again every second.</source>
        <translation>%1. Nouvel essai chaque seconde.</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>le serveur</translation>
    </message>
    <message>
        <source>the server at %1 stopped taking lines</source>
        <translation>le serveur %1 n&apos;accepte plus de lignes</translation>
    </message>
    <message>
        <source>the server at %1 closed the connection</source>
        <translation>le serveur %1 a fermé la connexion</translation>
    </message>
    <message>
        <source>sending to %1 failed: %2</source>
        <translation>l&apos;envoi à %1 a échoué&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>LocalServer</name>
    <message>
        <source>the server started for this window ended (status %1)</source>
        <translation>le serveur lancé pour cette fenêtre s&apos;est arrêté (code %1)</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>impossible de lancer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>stopped while the server was starting</source>
        <translation>arrêté pendant le démarrage du serveur</translation>
    </message>
    <message>
        <source>the server started for this window did not answer on port %1</source>
        <translation>le serveur lancé pour cette fenêtre n&apos;a pas répondu sur le port %1</translation>
    </message>
    <message>
        <source>another server came up on port %1 meanwhile; this window uses it</source>
        <translation>entre-temps, un autre serveur a démarré sur le port %1&#xa0;; cette fenêtre l&apos;utilise</translation>
    </message>
</context>
<context>
    <name>MatchBanner</name>
    <message>
        <source>Red wins %1 : %2</source>
        <translation>Victoire du rouge %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Blue wins %1 : %2</source>
        <translation>Victoire du bleu %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>PadInput</name>
    <message>
        <source>Pad %1: spare, two pads drive already</source>
        <translation>Manette %1&#xa0;: en réserve, deux manettes jouent déjà</translation>
    </message>
    <message>
        <source>Pad %1: drives red</source>
        <translation>Manette %1&#xa0;: pilote le rouge</translation>
    </message>
    <message>
        <source>Pad %1: drives blue</source>
        <translation>Manette %1&#xa0;: pilote le bleu</translation>
    </message>
    <message>
        <source>Pads: none, no game controller support here (%1)</source>
        <translation>Manettes&#xa0;: aucune, pas de prise en charge des manettes ici (%1)</translation>
    </message>
    <message>
        <source>Pads: none seen; plug one in to play with it</source>
        <translation>Manettes&#xa0;: aucune vue&#xa0;; branchez-en une pour jouer avec</translation>
    </message>
    <message>
        <source>Pad controls: left stick or d-pad drive and turn, A (cross) or the right trigger fires, Start: a new round</source>
        <translation>Manette&#xa0;: stick gauche ou croix directionnelle pour avancer et tourner, A (croix) ou la gâchette droite pour tirer, Start&#xa0;: nouvelle manche</translation>
    </message>
    <message>
        <source>game controller</source>
        <translation>manette</translation>
    </message>
</context>
<context>
    <name>PlayField</name>
    <message>
        <source>Click here to play
the keys go to another window now</source>
        <translation>Cliquez ici pour jouer
les touches vont à une autre fenêtre</translation>
    </message>
</context>
<context>
    <name>PlayMode</name>
    <message>
        <source>no game controllers: %1</source>
        <translation>pas de manettes&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>PlayScreen</name>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Trying again every second.</source>
        <translation>Nouvel essai chaque seconde.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>The keys do nothing until it is back.</source>
        <translation>Les touches ne font rien tant qu&apos;il n&apos;est pas revenu.</translation>
    </message>
</context>
<context>
    <name>PlaySound</name>
    <message>
        <source>no sound: %1</source>
        <translation>pas de son&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>PlayTexts</name>
    <message>
        <source>easy</source>
        <comment>computer level</comment>
        <translation>facile</translation>
    </message>
    <message>
        <source>hard</source>
        <comment>computer level</comment>
        <translation>difficile</translation>
    </message>
    <message>
        <source>normal</source>
        <comment>computer level</comment>
        <translation>normal</translation>
    </message>
    <message>
        <source>red</source>
        <comment>window title</comment>
        <translation>rouge</translation>
    </message>
    <message>
        <source>blue</source>
        <comment>window title</comment>
        <translation>bleu</translation>
    </message>
    <message>
        <source>N: new round</source>
        <translation>N&#xa0;: nouvelle manche</translation>
    </message>
    <message>
        <source>R: new match once one is won</source>
        <translation>R&#xa0;: nouveau match une fois un match gagné</translation>
    </message>
    <message>
        <source>M: sound off and on</source>
        <translation>M&#xa0;: couper ou remettre le son</translation>
    </message>
    <message>
        <source>F11: full screen</source>
        <translation>F11&#xa0;: plein écran</translation>
    </message>
    <message>
        <source>F1: more help</source>
        <translation>F1&#xa0;: plus d&apos;aide</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the keys</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Red: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires</source>
        <translation>Rouge&#xa0;: W/S ou ↑/↓ pour avancer, A/D ou ←/→ pour tourner, Espace ou Entrée pour tirer</translation>
    </message>
    <message>
        <source>Blue: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires</source>
        <translation>Bleu&#xa0;: W/S ou ↑/↓ pour avancer, A/D ou ←/→ pour tourner, Espace ou Entrée pour tirer</translation>
    </message>
    <message>
        <source>Red: W/S drive, A/D turn, Space fires</source>
        <translation>Rouge&#xa0;: W/S avancer, A/D tourner, Espace tirer</translation>
    </message>
    <message>
        <source>Blue: ↑/↓ drive, ←/→ turn, Enter fires</source>
        <translation>Bleu&#xa0;: ↑/↓ avancer, ←/→ tourner, Entrée tirer</translation>
    </message>
    <message>
        <source>Playing on a server started for this window</source>
        <translation>Partie sur un serveur lancé pour cette fenêtre</translation>
    </message>
    <message>
        <source>Playing on the server at %1</source>
        <translation>Partie sur le serveur %1</translation>
    </message>
    <message>
        <source>R: a new match (the server started for this window starts again)</source>
        <translation>R&#xa0;: nouveau match (le serveur lancé pour cette fenêtre redémarre)</translation>
    </message>
    <message>
        <source>A new match begins when the server is restarted.</source>
        <translation>Un nouveau match commence quand le serveur redémarre.</translation>
    </message>
    <message>
        <source>red against the computer, %1</source>
        <comment>window title</comment>
        <translation>rouge contre l&apos;ordinateur, %1</translation>
    </message>
    <message>
        <source>blue against the computer, %1</source>
        <comment>window title</comment>
        <translation>bleu contre l&apos;ordinateur, %1</translation>
    </message>
    <message>
        <source>Red: the computer, level %1 (%2 and %3)</source>
        <translation>Rouge&#xa0;: l&apos;ordinateur, niveau %1 (%2 et %3)</translation>
    </message>
    <message>
        <source>Blue: the computer, level %1 (%2 and %3)</source>
        <translation>Bleu&#xa0;: l&apos;ordinateur, niveau %1 (%2 et %3)</translation>
    </message>
    <message numerus="yes">
        <source>it reacts after %n tick(s)</source>
        <translation>
            <numerusform>réagit après %n tick</numerusform>
            <numerusform>réagit après %n ticks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aims within %n degree(s)</source>
        <translation>
            <numerusform>vise à %n degré près</numerusform>
            <numerusform>vise à %n degrés près</numerusform>
        </translation>
    </message>
    <message>
        <source>N puts both tanks back at the start.</source>
        <translation>N remet les deux chars au départ.</translation>
    </message>
    <message>
        <source>A held turn stops a moment at every 45 degrees.</source>
        <translation>Une rotation maintenue marque un temps d&apos;arrêt tous les 45 degrés.</translation>
    </message>
    <message>
        <source>Keys count by their place (W A S D, N, M), whatever the layout.</source>
        <translation>Les touches comptent par leur place (W A S D, N, M&#xa0;; en AZERTY&#xa0;: Z Q S D, N, virgule), quelle que soit la disposition.</translation>
    </message>
    <message>
        <source>Keys count by their place (W A S D, M), whatever the layout.</source>
        <translation>Les touches comptent par leur place (W A S D, M&#xa0;; en AZERTY&#xa0;: Z Q S D, virgule), quelle que soit la disposition.</translation>
    </message>
    <message>
        <source>Keep this window focused: a click on the field gives it the keys.</source>
        <translation>Gardez le focus sur cette fenêtre&#xa0;: un clic sur le terrain lui rend les touches.</translation>
    </message>
    <message>
        <source>Hits: exact, the other tank from the watch stream</source>
        <translation>Coups au but&#xa0;: exacts, l&apos;autre char vient du flux spectateur</translation>
    </message>
    <message>
        <source>Hits: 30-pixel steps, the watch stream is away (the other tank unknown)</source>
        <translation>Coups au but&#xa0;: par pas de 30 pixels, le flux spectateur est absent (l&apos;autre char inconnu)</translation>
    </message>
    <message>
        <source>Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)</source>
        <translation>Coups au but&#xa0;: par pas de 30 pixels, pas de flux spectateur (--watch-port montre l&apos;autre char)</translation>
    </message>
    <message>
        <source>Sound: none, no audio output</source>
        <translation>Son&#xa0;: aucun, pas de sortie audio</translation>
    </message>
    <message>
        <source>Sound: off (M turns it on)</source>
        <translation>Son&#xa0;: coupé (M le remet)</translation>
    </message>
    <message>
        <source>Sound: on (M turns it off)</source>
        <translation>Son&#xa0;: activé (M le coupe)</translation>
    </message>
    <message>
        <source>moving</source>
        <translation>avance</translation>
    </message>
    <message>
        <source>turning</source>
        <translation>tourne</translation>
    </message>
    <message>
        <source>shell in flight</source>
        <translation>obus en vol</translation>
    </message>
    <message>
        <source>standing</source>
        <translation>à l&apos;arrêt</translation>
    </message>
    <message>
        <source>Red tank at (%1, %2), angle %3: %4</source>
        <translation>Char rouge en (%1, %2), angle %3&#xa0;: %4</translation>
    </message>
    <message>
        <source>Blue tank at (%1, %2), angle %3: %4</source>
        <translation>Char bleu en (%1, %2), angle %3&#xa0;: %4</translation>
    </message>
</context>
<context>
    <name>PlayWindow</name>
    <message>
        <source>A new match is starting...</source>
        <translation>Un nouveau match commence...</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>impossible d&apos;écrire sur la sortie standard&#xa0;: %1</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>play needs the window, and this tankduel-feed was built without Qt</source>
        <translation>play a besoin de la fenêtre, et ce tankduel-feed a été construit sans Qt</translation>
    </message>
    <message>
        <source>watch needs the window, and this tankduel-feed was built without Qt (--print needs none)</source>
        <translation>watch a besoin de la fenêtre, et ce tankduel-feed a été construit sans Qt (--print n&apos;en a pas besoin)</translation>
    </message>
    <message>
        <source>Run &apos;tankduel-feed --help&apos; for the modes and options.</source>
        <translation>Modes et options&#xa0;: «&#xa0;tankduel-feed --help&#xa0;».</translation>
    </message>
    <message>
        <source>bench: the --line %1</source>
        <translation>bench&#xa0;: la --line %1</translation>
    </message>
    <message>
        <source>bench: the --line would be %1</source>
        <translation>bench&#xa0;: la --line serait %1</translation>
    </message>
    <message>
        <source>the server did not close within %1 s</source>
        <translation>le serveur n&apos;a pas fermé en %1 s</translation>
    </message>
    <message>
        <source>the server reset a connection before taking every line</source>
        <translation>le serveur a réinitialisé une connexion avant d&apos;avoir pris toutes les lignes</translation>
    </message>
    <message>
        <source>the server sent data, which it never should</source>
        <translation>le serveur a envoyé des données, ce qu&apos;il ne devrait jamais faire</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>l&apos;entrée standard</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the server closed a demo connection</source>
        <translation>le serveur a fermé une connexion de démo</translation>
    </message>
    <message numerus="yes">
        <source>%n connection(s) need more open files than the limit of %1 (raise it with ulimit -n)</source>
        <translation>
            <numerusform>%n connexion demande plus de fichiers ouverts que la limite de %1 (relevez-la avec ulimit -n)</numerusform>
            <numerusform>%n connexions demandent plus de fichiers ouverts que la limite de %1 (relevez-la avec ulimit -n)</numerusform>
        </translation>
    </message>
    <message>
        <source>port %1: %2</source>
        <translation>port %1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>the server closed after %1 line(s)</source>
        <translation>
            <numerusform>le serveur a fermé après %1 ligne</numerusform>
            <numerusform>le serveur a fermé après %1 lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>the server ended the connection</source>
        <translation>le serveur a mis fin à la connexion</translation>
    </message>
    <message>
        <source>the server did not close the connection within %1 s of the end</source>
        <translation>le serveur n&apos;a pas fermé la connexion dans les %1 s après la fin</translation>
    </message>
    <message>
        <source>cannot read %1 again: %2</source>
        <translation>impossible de relire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the write failed</source>
        <translation>l&apos;écriture a échoué</translation>
    </message>
</context>
<context>
    <name>ScoreBand</name>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>last known score</source>
        <translation>dernier score connu</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>two simulated players on two connections, about
60 updates a second each; runs until Ctrl-C
without --seconds</source>
        <translation>deux joueurs simulés sur deux connexions, environ
60 mises à jour par seconde chacun&#xa0;; sans
--seconds, tourne jusqu&apos;à Ctrl-C</translation>
    </message>
    <message>
        <source>sends the lines of FILE in order, R lines a second
(default 60; 0: as fast as the server takes them)</source>
        <translation>envoie les lignes de FILE dans l&apos;ordre, R lignes
par seconde (60 par défaut&#xa0;; 0&#xa0;: aussi vite que le
serveur les prend)</translation>
    </message>
    <message>
        <source>K connections each send N copies of TEXT (default
a red shell that hits: 11290 140;0), end their
stream and wait until the server closes, which it
does after handling every line; prints lines,
seconds and lines per second (gives up after S
seconds, default 120)</source>
        <translation>K connexions envoient chacune N copies de TEXT
(par défaut un obus rouge qui touche&#xa0;:
11290 140;0), terminent leur flux et attendent que
le serveur ferme, ce qu&apos;il fait après avoir traité
chaque ligne&#xa0;; affiche les lignes, les secondes et
les lignes par seconde (abandonne au bout de S
secondes, 120 par défaut)</translation>
    </message>
    <message>
        <source>holds C connections open for S seconds (or until
the server has closed them all), then closes them</source>
        <translation>garde C connexions ouvertes pendant S secondes (ou
jusqu&apos;à ce que le serveur les ait toutes fermées),
puis les ferme</translation>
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
        <translation>un duel au clavier&#xa0;: une fenêtre avec le terrain
prend les touches et pilote les chars dans la
fenêtre du serveur. Les touches comptent par leur
place, quelle que soit la disposition&#xa0;: rouge les
touches aux places de W A S D (Z Q S D en AZERTY&#xa0;;
W/S avancer, A/D tourner) et Espace tire&#xa0;; bleu
les flèches, Entrée tire&#xa0;; la touche à la place de
N lance une nouvelle manche (à deux sur un clavier
seulement). Les deux sur un clavier, ou avec
--player seulement rouge (1) ou bleu (2), sur l&apos;un
ou l&apos;autre jeu de touches. Sur cet ordinateur
(port 1234), si personne n&apos;y répond, lance pour
lui-même le tankduel-server placé à côté
(offscreen, son flux spectateur sur 1235, suivi)
et l&apos;arrête en finissant (--no-server&#xa0;: jamais).
--first-to N termine un match quand un camp marque
N coups au but&#xa0;: une bannière nomme le vainqueur
et les touches ne font plus rien jusqu&apos;à un
nouveau match (5 par défaut sur un serveur qu&apos;il a
lancé, sinon 0&#xa0;: sans fin)&#xa0;; R en lance un en
relançant ce serveur. Avec --watch-port, le
terrain montre tout le match d&apos;après le flux
spectateur du serveur sur le port P, et le score
du serveur&#xa0;; avec --player en plus, l&apos;autre char
vient du flux, donc les obus touchent là où on les
voit le toucher et le char s&apos;arrête contre l&apos;autre
(sans le flux, ou tant qu&apos;il est absent, les obus
sont signalés tous les 30 pixels et peuvent
manquer). Un son de tir et un son d&apos;impact&#xa0;; la
touche à la place de M, ou --mute dès le départ,
coupe le son (pas de sortie audio&#xa0;: silence). Avec
--computer red ou blue, l&apos;ordinateur pilote ce
camp et vous l&apos;autre, sur l&apos;un ou l&apos;autre jeu de
touches (N ne fait rien)&#xa0;; --level L&#xa0;: easy,
normal (par défaut) ou hard&#xa0;; --seed N son
générateur (1 par défaut&#xa0;: mêmes touches, même
match). Se reconnecte chaque seconde tant que le
serveur est absent, en disant pourquoi (aussi sur
stderr)&#xa0;; se termine quand la fenêtre se ferme</translation>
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
        <translation>lit les lignes de FILE (l&apos;entrée standard sans
lui, ou avec -) exactement comme le ferait le
serveur, et dit ce que fait chacune&#xa0;: où va un
char ou un obus, un coup au but, une ligne
ignorée, ou pourquoi une ligne ferme la connexion
(la lecture s&apos;arrête là)&#xa0;; aucun serveur
nécessaire. Code 1 quand une ligne ferme la
connexion ou que l&apos;entrée finit au milieu d&apos;une
ligne. Avec --json, un objet JSON par ligne&#xa0;: les
valeurs telles que stockées, pour les scripts</translation>
    </message>
    <message>
        <source>a stand-in server without a window, for writing a
client: listens on port P (default 1234; 0: a
free one) over IPv4 and IPv6, never sends a byte,
and tells each line&apos;s verdict as check does, and
how each connection ended (--json: one JSON
object a line, as check&apos;s); Ctrl-C ends it</source>
        <translation>un serveur de remplacement sans fenêtre, pour
écrire un client&#xa0;: écoute sur le port P (1234 par
défaut&#xa0;; 0&#xa0;: un port libre) en IPv4 et IPv6,
n&apos;envoie jamais un octet, et donne le verdict de
chaque ligne comme check, et comment chaque
connexion s&apos;est terminée (--json&#xa0;: un objet JSON
par ligne, comme check)&#xa0;; Ctrl-C l&apos;arrête</translation>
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
        <translation>le match d&apos;après le flux spectateur d&apos;un serveur
lancé avec TANKDUEL_WATCH_PORT=P&#xa0;: une fenêtre
avec le terrain et le score, pour un second écran
(--fullscreen&#xa0;: plein écran dès le départ&#xa0;; F11
bascule&#xa0;; --first-to N&#xa0;: une bannière quand un
camp atteint N)&#xa0;; avec --print, pas de fenêtre,
les octets du flux sur la sortie standard à mesure
qu&apos;ils arrivent (l&apos;état de la connexion sur
stderr). Se reconnecte chaque seconde tant que le
flux est absent&#xa0;; Ctrl-C l&apos;arrête</translation>
    </message>
    <message>
        <source>server name or address (default localhost; not for check
and listen)</source>
        <translation>nom ou adresse du serveur (localhost par défaut&#xa0;; pas pour
check et listen)</translation>
    </message>
    <message>
        <source>server port (default 1234; not for check and watch)</source>
        <translation>port du serveur (1234 par défaut&#xa0;; pas pour check et watch)</translation>
    </message>
    <message>
        <source>decimal symbol for fractions; by default the one the server
reads: that of the LC_ALL, LC_NUMERIC or LANG locale (not for
play, which writes whole numbers, and watch). check and listen
read with it</source>
        <translation>symbole décimal des fractions&#xa0;; par défaut celui que lit le
serveur&#xa0;: celui de la locale LC_ALL, LC_NUMERIC ou LANG (pas
pour play, qui écrit des nombres entiers, ni pour watch).
check et listen lisent avec lui</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>ce texte</translation>
    </message>
    <message>
        <source>the program&apos;s name and version</source>
        <translation>le nom et la version du programme</translation>
    </message>
    <message>
        <source>Speaks the tankduel line protocol to a running server (default localhost:1234).
</source>
        <translation>Parle le protocole en lignes de tankduel avec un serveur en marche
(localhost:1234 par défaut).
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
        <translation>replay et bench vérifient d&apos;abord leurs lignes comme check&#xa0;: replay refuse un
fichier contenant une ligne qui fermerait la connexion (--send-bad l&apos;envoie
quand même, puis sort avec 1), bench refuse une --line qui la fermerait ou
serait ignorée.

Code de sortie&#xa0;: 0 terminé (play&#xa0;: sa fenêtre fermée&#xa0;; watch&#xa0;: sa fenêtre
fermée ou Ctrl-C), 1 échec de connexion ou du serveur, ou une ligne qui ferme
la connexion, 2 arguments invalides.
</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Utilisation&#xa0;:</translation>
    </message>
    <message>
        <source> MODE [options]</source>
        <translation> MODE [options]</translation>
    </message>
    <message>
        <source>Modes:</source>
        <translation>Modes&#xa0;:</translation>
    </message>
    <message>
        <source>Common options:</source>
        <translation>Options communes&#xa0;:</translation>
    </message>
</context>
<context>
    <name>WatchWindow</name>
    <message>
        <source>Watch stream</source>
        <translation>Flux spectateur</translation>
    </message>
    <message>
        <source>Watch stream %1</source>
        <translation>Flux spectateur %1</translation>
    </message>
</context>
</TS>
