<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source> (the server&apos;s TANKDUEL_WATCH_PORT)</source>
        <translation> (TANKDUEL_WATCH_PORT сервера)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 или %2</translation>
    </message>
    <message>
        <source>%1 wants a whole number, not &apos;%2&apos;</source>
        <translation>%1 ждёт целое число, а не «%2»</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3, not %4</source>
        <translation>%1: нужно значение от %2 до %3, а не %4</translation>
    </message>
    <message>
        <source>%1 wants a number, not &apos;%2&apos;</source>
        <translation>%1 ждёт число, а не «%2»</translation>
    </message>
    <message>
        <source>--decimal wants one character that is not a digit, sign, space, semicolon or e/E, not &apos;%1&apos;</source>
        <translation>--decimal ждёт один символ — не цифру, не знак, не пробел, не точку с запятой и не e/E; получено «%1»</translation>
    </message>
    <message>
        <source>--port must lie between 1 and 65535 (listen: 0 for a free port), not %1</source>
        <translation>--port: нужно значение от 1 до 65535 (для listen 0 — свободный порт), а не %1</translation>
    </message>
    <message>
        <source>--port must lie between 1 and 65535, not 0 (a free port is for listen only)</source>
        <translation>--port: нужно значение от 1 до 65535, а не 0 (свободный порт — только для listen)</translation>
    </message>
    <message>
        <source>--computer and --player do not go together: against the computer you play the other side here</source>
        <translation>--computer и --player вместе не задаются: против компьютера вы играете здесь за другую сторону</translation>
    </message>
    <message>
        <source>%1 is for the computer: give --computer red|blue too</source>
        <translation>%1 — для компьютера: укажите ещё --computer red|blue</translation>
    </message>
    <message>
        <source>--host needs a name or an address</source>
        <translation>--host ждёт имя или адрес</translation>
    </message>
    <message>
        <source>--line must be one line, without a line feed</source>
        <translation>--line должна быть одной строкой, без перевода строки</translation>
    </message>
    <message>
        <source>--player wants 1 (red) or 2 (blue), not &apos;%1&apos;</source>
        <translation>--player ждёт 1 (красный) или 2 (синий), а не «%1»</translation>
    </message>
    <message>
        <source>--computer wants red or blue, not &apos;%1&apos;</source>
        <translation>--computer ждёт red или blue, а не «%1»</translation>
    </message>
    <message>
        <source>--level wants easy, normal or hard, not &apos;%1&apos;</source>
        <translation>--level ждёт easy, normal или hard, а не «%1»</translation>
    </message>
    <message>
        <source>unknown mode &apos;%1&apos; (want %2)</source>
        <translation>неизвестный режим «%1» (нужен %2)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 требует значения</translation>
    </message>
    <message>
        <source>%1 needs a FILE</source>
        <translation>%1 требует FILE</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 требует %2</translation>
    </message>
    <message>
        <source>no mode given (want %1)</source>
        <translation>режим не указан (нужен %1)</translation>
    </message>
    <message>
        <source>%1 does not apply to %2</source>
        <translation>%1 не относится к режиму %2</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>лишний аргумент «%1»</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>refused</source>
        <translation>в соединении отказано</translation>
    </message>
    <message>
        <source>host not found</source>
        <translation>узел не найден</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>время ожидания истекло</translation>
    </message>
    <message>
        <source>closed by the server</source>
        <translation>закрыто сервером</translation>
    </message>
    <message>
        <source>malformed stream, %1</source>
        <translation>поток повреждён, %1</translation>
    </message>
    <message numerus="yes">
        <source>all %n watch places are taken</source>
        <translation>
            <numerusform>заняты все %n место для зрителей</numerusform>
            <numerusform>заняты все %n места для зрителей</numerusform>
            <numerusform>заняты все %n мест для зрителей</numerusform>
        </translation>
    </message>
    <message>
        <source>closed</source>
        <translation>закрыто</translation>
    </message>
    <message>
        <source>cannot resolve %1: %2</source>
        <translation>не удаётся найти адрес %1: %2</translation>
    </message>
    <message>
        <source>cannot connect to %1: %2</source>
        <translation>не удаётся подключиться к %1: %2</translation>
    </message>
    <message>
        <source>Not connected yet: about to connect to %1</source>
        <translation>Ещё не подключено: сейчас подключение к %1</translation>
    </message>
    <message>
        <source>Watch stream: %1</source>
        <translation>Поток наблюдения: %1</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Подключение к %1...</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Подключено к %1</translation>
    </message>
    <message>
        <source>connected to %1</source>
        <translation>подключено к %1</translation>
    </message>
    <message>
        <source>not connected to %1: %2</source>
        <translation>нет подключения к %1: %2</translation>
    </message>
    <message>
        <source>%1; trying again every second</source>
        <translation>%1; новая попытка каждую секунду</translation>
    </message>
    <message>
        <source>Not connected to %1: %2</source>
        <translation>Нет подключения к %1: %2</translation>
    </message>
    <message>
        <source>%1; start tankduel-server on this computer</source>
        <translation>%1; запустите tankduel-server на этом компьютере</translation>
    </message>
    <message>
        <source>%1; start tankduel-server with TANKDUEL_WATCH_PORT=%2 on this computer</source>
        <translation>%1; запустите tankduel-server с TANKDUEL_WATCH_PORT=%2 на этом компьютере</translation>
    </message>
    <message>
        <source>%1. Trying again every second.</source>
        <translation>%1. Новая попытка каждую секунду.</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>серверу</translation>
    </message>
    <message>
        <source>the server at %1 stopped taking lines</source>
        <translation>сервер %1 перестал принимать строки</translation>
    </message>
    <message>
        <source>the server at %1 closed the connection</source>
        <translation>сервер %1 закрыл соединение</translation>
    </message>
    <message>
        <source>sending to %1 failed: %2</source>
        <translation>отправка на %1 не удалась: %2</translation>
    </message>
</context>
<context>
    <name>LocalServer</name>
    <message>
        <source>the server started for this window ended (status %1)</source>
        <translation>сервер, запущенный для этого окна, завершился (код %1)</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>не удаётся запустить %1: %2</translation>
    </message>
    <message>
        <source>stopped while the server was starting</source>
        <translation>остановлено во время запуска сервера</translation>
    </message>
    <message>
        <source>the server started for this window did not answer on port %1</source>
        <translation>сервер, запущенный для этого окна, не ответил на порту %1</translation>
    </message>
    <message>
        <source>another server came up on port %1 meanwhile; this window uses it</source>
        <translation>тем временем на порту %1 заработал другой сервер; окно играет на нём</translation>
    </message>
</context>
<context>
    <name>MatchBanner</name>
    <message>
        <source>Red wins %1 : %2</source>
        <translation>Красный победил %1 : %2</translation>
    </message>
    <message>
        <source>Blue wins %1 : %2</source>
        <translation>Синий победил %1 : %2</translation>
    </message>
</context>
<context>
    <name>PadInput</name>
    <message>
        <source>Pad %1: spare, two pads drive already</source>
        <translation>Геймпад %1: запасной, уже играют два геймпада</translation>
    </message>
    <message>
        <source>Pad %1: drives red</source>
        <translation>Геймпад %1: управляет красным</translation>
    </message>
    <message>
        <source>Pad %1: drives blue</source>
        <translation>Геймпад %1: управляет синим</translation>
    </message>
    <message>
        <source>Pads: none, no game controller support here (%1)</source>
        <translation>Геймпады: нет, здесь нет поддержки геймпадов (%1)</translation>
    </message>
    <message>
        <source>Pads: none seen; plug one in to play with it</source>
        <translation>Геймпады: не найдены; подключите геймпад, чтобы играть на нём</translation>
    </message>
    <message>
        <source>Pad controls: left stick or d-pad drive and turn, A (cross) or the right trigger fires, Start: a new round</source>
        <translation>Геймпад: левый стик или крестовина — ехать и поворачивать, A (крест) или правый курок — огонь, Start — новый раунд</translation>
    </message>
    <message>
        <source>game controller</source>
        <translation>геймпад</translation>
    </message>
</context>
<context>
    <name>PlayField</name>
    <message>
        <source>Click here to play
the keys go to another window now</source>
        <translation>Щёлкните здесь, чтобы играть
сейчас клавиши уходят другому окну</translation>
    </message>
</context>
<context>
    <name>PlayMode</name>
    <message>
        <source>no game controllers: %1</source>
        <translation>геймпадов нет: %1</translation>
    </message>
</context>
<context>
    <name>PlayScreen</name>
    <message>
        <source>Not connected</source>
        <translation>Нет подключения</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Trying again every second.</source>
        <translation>Новая попытка каждую секунду.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>The keys do nothing until it is back.</source>
        <translation>Пока он не вернётся, клавиши ничего не делают.</translation>
    </message>
</context>
<context>
    <name>PlaySound</name>
    <message>
        <source>no sound: %1</source>
        <translation>звука нет: %1</translation>
    </message>
</context>
<context>
    <name>PlayTexts</name>
    <message>
        <source>easy</source>
        <comment>computer level</comment>
        <translation>лёгкий</translation>
    </message>
    <message>
        <source>hard</source>
        <comment>computer level</comment>
        <translation>сложный</translation>
    </message>
    <message>
        <source>normal</source>
        <comment>computer level</comment>
        <translation>обычный</translation>
    </message>
    <message>
        <source>red</source>
        <comment>window title</comment>
        <translation>красный</translation>
    </message>
    <message>
        <source>blue</source>
        <comment>window title</comment>
        <translation>синий</translation>
    </message>
    <message>
        <source>N: new round</source>
        <translation>N: новый раунд</translation>
    </message>
    <message>
        <source>R: new match once one is won</source>
        <translation>R: новый матч после победы</translation>
    </message>
    <message>
        <source>M: sound off and on</source>
        <translation>M: звук выкл./вкл.</translation>
    </message>
    <message>
        <source>F11: full screen</source>
        <translation>F11: во весь экран</translation>
    </message>
    <message>
        <source>F1: more help</source>
        <translation>F1: подробнее</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the keys</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Red: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires</source>
        <translation>Красный: W/S или ↑/↓ — ехать, A/D или ←/→ — поворот, Пробел или Enter — огонь</translation>
    </message>
    <message>
        <source>Blue: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires</source>
        <translation>Синий: W/S или ↑/↓ — ехать, A/D или ←/→ — поворот, Пробел или Enter — огонь</translation>
    </message>
    <message>
        <source>Red: W/S drive, A/D turn, Space fires</source>
        <translation>Красный: W/S — ехать, A/D — поворот, Пробел — огонь</translation>
    </message>
    <message>
        <source>Blue: ↑/↓ drive, ←/→ turn, Enter fires</source>
        <translation>Синий: ↑/↓ — ехать, ←/→ — поворот, Enter — огонь</translation>
    </message>
    <message>
        <source>Playing on a server started for this window</source>
        <translation>Игра на сервере, запущенном для этого окна</translation>
    </message>
    <message>
        <source>Playing on the server at %1</source>
        <translation>Игра на сервере %1</translation>
    </message>
    <message>
        <source>R: a new match (the server started for this window starts again)</source>
        <translation>R: новый матч (сервер этого окна запустится заново)</translation>
    </message>
    <message>
        <source>A new match begins when the server is restarted.</source>
        <translation>Новый матч начнётся, когда сервер перезапустят.</translation>
    </message>
    <message>
        <source>red against the computer, %1</source>
        <comment>window title</comment>
        <translation>красный против компьютера, %1</translation>
    </message>
    <message>
        <source>blue against the computer, %1</source>
        <comment>window title</comment>
        <translation>синий против компьютера, %1</translation>
    </message>
    <message>
        <source>Red: the computer, level %1 (%2 and %3)</source>
        <translation>Красный: компьютер, уровень %1 (%2 и %3)</translation>
    </message>
    <message>
        <source>Blue: the computer, level %1 (%2 and %3)</source>
        <translation>Синий: компьютер, уровень %1 (%2 и %3)</translation>
    </message>
    <message numerus="yes">
        <source>it reacts after %n tick(s)</source>
        <translation>
            <numerusform>реагирует через %n тик</numerusform>
            <numerusform>реагирует через %n тика</numerusform>
            <numerusform>реагирует через %n тиков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>aims within %n degree(s)</source>
        <translation>
            <numerusform>целится с точностью до %n градуса</numerusform>
            <numerusform>целится с точностью до %n градусов</numerusform>
            <numerusform>целится с точностью до %n градусов</numerusform>
        </translation>
    </message>
    <message>
        <source>N puts both tanks back at the start.</source>
        <translation>N возвращает оба танка на старт.</translation>
    </message>
    <message>
        <source>A held turn stops a moment at every 45 degrees.</source>
        <translation>Удерживаемый поворот на миг замирает через каждые 45 градусов.</translation>
    </message>
    <message>
        <source>Keys count by their place (W A S D, N, M), whatever the layout.</source>
        <translation>Клавиши действуют по своему месту (W A S D, N, M; в русской раскладке Ц Ф Ы В, Т, Ь), при любой раскладке.</translation>
    </message>
    <message>
        <source>Keys count by their place (W A S D, M), whatever the layout.</source>
        <translation>Клавиши действуют по своему месту (W A S D, M; в русской раскладке Ц Ф Ы В, Ь), при любой раскладке.</translation>
    </message>
    <message>
        <source>Keep this window focused: a click on the field gives it the keys.</source>
        <translation>Держите фокус на этом окне: щелчок по полю возвращает ему клавиши.</translation>
    </message>
    <message>
        <source>Hits: exact, the other tank from the watch stream</source>
        <translation>Попадания: точно, второй танк — из потока наблюдения</translation>
    </message>
    <message>
        <source>Hits: 30-pixel steps, the watch stream is away (the other tank unknown)</source>
        <translation>Попадания: шагами по 30 пикселей, потока наблюдения нет (где второй танк — неизвестно)</translation>
    </message>
    <message>
        <source>Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)</source>
        <translation>Попадания: шагами по 30 пикселей, без потока наблюдения (--watch-port покажет второй танк)</translation>
    </message>
    <message>
        <source>Sound: none, no audio output</source>
        <translation>Звук: отсутствует, нет аудиовыхода</translation>
    </message>
    <message>
        <source>Sound: off (M turns it on)</source>
        <translation>Звук: выключен (M включает)</translation>
    </message>
    <message>
        <source>Sound: on (M turns it off)</source>
        <translation>Звук: включён (M выключает)</translation>
    </message>
    <message>
        <source>moving</source>
        <translation>едет</translation>
    </message>
    <message>
        <source>turning</source>
        <translation>поворачивает</translation>
    </message>
    <message>
        <source>shell in flight</source>
        <translation>снаряд в полёте</translation>
    </message>
    <message>
        <source>standing</source>
        <translation>стоит</translation>
    </message>
    <message>
        <source>Red tank at (%1, %2), angle %3: %4</source>
        <translation>Красный танк в (%1, %2), угол %3: %4</translation>
    </message>
    <message>
        <source>Blue tank at (%1, %2), angle %3: %4</source>
        <translation>Синий танк в (%1, %2), угол %3: %4</translation>
    </message>
</context>
<context>
    <name>PlayWindow</name>
    <message>
        <source>A new match is starting...</source>
        <translation>Начинается новый матч...</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>не удаётся писать в стандартный вывод: %1</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>play needs the window, and this tankduel-feed was built without Qt</source>
        <translation>для play нужно окно, а этот tankduel-feed собран без Qt</translation>
    </message>
    <message>
        <source>watch needs the window, and this tankduel-feed was built without Qt (--print needs none)</source>
        <translation>для watch нужно окно, а этот tankduel-feed собран без Qt (с --print окно не нужно)</translation>
    </message>
    <message>
        <source>Run &apos;tankduel-feed --help&apos; for the modes and options.</source>
        <translation>Режимы и параметры: «tankduel-feed --help».</translation>
    </message>
    <message>
        <source>bench: the --line %1</source>
        <translation>bench: строка --line %1</translation>
    </message>
    <message>
        <source>bench: the --line would be %1</source>
        <translation>bench: строка --line была бы %1</translation>
    </message>
    <message>
        <source>the server did not close within %1 s</source>
        <translation>сервер не закрыл соединение за %1 с</translation>
    </message>
    <message>
        <source>the server reset a connection before taking every line</source>
        <translation>сервер сбросил соединение, не приняв всех строк</translation>
    </message>
    <message>
        <source>the server sent data, which it never should</source>
        <translation>сервер прислал данные, чего он делать не должен</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>the server closed a demo connection</source>
        <translation>сервер закрыл соединение демо</translation>
    </message>
    <message numerus="yes">
        <source>%n connection(s) need more open files than the limit of %1 (raise it with ulimit -n)</source>
        <translation>
            <numerusform>%n соединению нужно больше открытых файлов, чем позволяет предел %1 (поднимите его: ulimit -n)</numerusform>
            <numerusform>%n соединениям нужно больше открытых файлов, чем позволяет предел %1 (поднимите его: ulimit -n)</numerusform>
            <numerusform>%n соединениям нужно больше открытых файлов, чем позволяет предел %1 (поднимите его: ulimit -n)</numerusform>
        </translation>
    </message>
    <message>
        <source>port %1: %2</source>
        <translation>порт %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>the server closed after %1 line(s)</source>
        <translation>
            <numerusform>сервер закрыл соединение после %1 строки</numerusform>
            <numerusform>сервер закрыл соединение после %1 строк</numerusform>
            <numerusform>сервер закрыл соединение после %1 строк</numerusform>
        </translation>
    </message>
    <message>
        <source>the server ended the connection</source>
        <translation>сервер разорвал соединение</translation>
    </message>
    <message>
        <source>the server did not close the connection within %1 s of the end</source>
        <translation>сервер не закрыл соединение за %1 с после конца</translation>
    </message>
    <message>
        <source>cannot read %1 again: %2</source>
        <translation>не удаётся перечитать %1: %2</translation>
    </message>
    <message>
        <source>the write failed</source>
        <translation>запись не удалась</translation>
    </message>
</context>
<context>
    <name>ScoreBand</name>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>last known score</source>
        <translation>последний известный счёт</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>two simulated players on two connections, about
60 updates a second each; runs until Ctrl-C
without --seconds</source>
        <translation>два смоделированных игрока на двух соединениях,
около 60 обновлений в секунду у каждого; без
--seconds работает до Ctrl-C</translation>
    </message>
    <message>
        <source>sends the lines of FILE in order, R lines a second
(default 60; 0: as fast as the server takes them)</source>
        <translation>отправляет строки FILE по порядку, R строк в
секунду (по умолчанию 60; 0&#xa0;— так быстро, как их
принимает сервер)</translation>
    </message>
    <message>
        <source>K connections each send N copies of TEXT (default
a red shell that hits: 11290 140;0), end their
stream and wait until the server closes, which it
does after handling every line; prints lines,
seconds and lines per second (gives up after S
seconds, default 120)</source>
        <translation>K соединений отправляют по N копий TEXT (по
умолчанию попадающий красный снаряд: 11290 140;0),
завершают свой поток и ждут, пока сервер закроет
соединение, а он делает это, обработав все строки;
выводит число строк, секунды и строки в секунду
(сдаётся через S секунд, по умолчанию 120)</translation>
    </message>
    <message>
        <source>holds C connections open for S seconds (or until
the server has closed them all), then closes them</source>
        <translation>держит C соединений открытыми S секунд (или пока
сервер не закроет их все), затем закрывает их</translation>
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
        <translation>дуэль на клавиатуре: окно с полем принимает
клавиши и управляет танками в окне сервера.
Клавиши действуют по своему месту при любой
раскладке: красный&#xa0;— клавиши на местах W A S D
(W/S&#xa0;— ехать, A/D&#xa0;— поворот) и Пробел&#xa0;— огонь;
синий&#xa0;— стрелки, Enter&#xa0;— огонь; клавиша на месте N
начинает новый раунд (только в режиме хот-сит).
Оба за одной клавиатурой или, с --player, только
красный (1) или синий (2), на любом наборе клавиш.
На этом компьютере (порт 1234), если там никто не
отвечает, запускает для себя tankduel-server,
лежащий рядом (offscreen, его поток наблюдения на
1235, окно следит за ним), и останавливает его,
когда завершается (--no-server: никогда).
--first-to N заканчивает матч, когда одна сторона
набирает N попаданий: баннер называет победителя,
и клавиши не действуют до нового матча (по
умолчанию 5 на сервере, запущенном самим окном,
иначе 0: без конца); R начинает новый матч,
перезапуская этот сервер. С --watch-port поле
показывает весь матч из потока наблюдения сервера
на порту P и счёт сервера; вместе с --player
второй танк берётся из потока, так что снаряд
засчитывается там, где видно касание, а танк
упирается в другой (без потока или пока его нет,
снаряды сообщаются каждые 30 пикселей и могут
промахнуться). Звуки выстрела и попадания; клавиша
на месте M или --mute с самого начала выключает
звук (нет аудиовыхода&#xa0;— тишина). С --computer red
или blue компьютер управляет этой стороной, а вы&#xa0;—
другой, на любом наборе клавиш (N ничего не
делает); --level L: easy, normal (по умолчанию)
или hard; --seed N&#xa0;— его генератор (по умолчанию
1: те же клавиши&#xa0;— тот же матч). Пока сервера нет,
подключается снова каждую секунду и говорит почему
(и в stderr); завершается, когда окно закрыто</translation>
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
        <translation>читает строки FILE (без него или с -&#xa0;— стандартный
ввод) в точности как сервер и сообщает, что делает
каждая: куда едет танк или летит снаряд,
попадание, пропущенная строка или почему строка
закрывает соединение (и чтение на этом
останавливается); сервер не нужен. Код 1, если
строка закрывает соединение или ввод кончается
посреди строки. С --json&#xa0;— один объект JSON на
строку: значения как хранятся, для скриптов</translation>
    </message>
    <message>
        <source>a stand-in server without a window, for writing a
client: listens on port P (default 1234; 0: a
free one) over IPv4 and IPv6, never sends a byte,
and tells each line&apos;s verdict as check does, and
how each connection ended (--json: one JSON
object a line, as check&apos;s); Ctrl-C ends it</source>
        <translation>сервер-заменитель без окна, для тех, кто пишет
клиента: слушает порт P (по умолчанию 1234; 0&#xa0;—
любой свободный) по IPv4 и IPv6, не отправляет ни
байта и сообщает вердикт по каждой строке, как
check, и как закончилось каждое соединение
(--json&#xa0;— один объект JSON на строку, как у
check); завершается по Ctrl-C</translation>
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
        <translation>матч из потока наблюдения сервера, запущенного с
TANKDUEL_WATCH_PORT=P: окно с полем и счётом для
второго экрана (--fullscreen&#xa0;— во весь экран с
самого начала; F11 переключает; --first-to N&#xa0;—
баннер, когда сторона набирает N); с --print без
окна&#xa0;— байты потока в стандартный вывод по мере
поступления (состояние соединения&#xa0;— в stderr).
Пока потока нет, подключается снова каждую
секунду; завершается по Ctrl-C</translation>
    </message>
    <message>
        <source>server name or address (default localhost; not for check
and listen)</source>
        <translation>имя или адрес сервера (по умолчанию localhost; не для check
и listen)</translation>
    </message>
    <message>
        <source>server port (default 1234; not for check and watch)</source>
        <translation>порт сервера (по умолчанию 1234; не для check и watch)</translation>
    </message>
    <message>
        <source>decimal symbol for fractions; by default the one the server
reads: that of the LC_ALL, LC_NUMERIC or LANG locale (not for
play, which writes whole numbers, and watch). check and listen
read with it</source>
        <translation>десятичный разделитель для дробей; по умолчанию тот, что
читает сервер: из локали LC_ALL, LC_NUMERIC или LANG (не для
play, который пишет целые числа, и не для watch). check и
listen читают с ним</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>этот текст</translation>
    </message>
    <message>
        <source>the program&apos;s name and version</source>
        <translation>имя и версия программы</translation>
    </message>
    <message>
        <source>Speaks the tankduel line protocol to a running server (default localhost:1234).
</source>
        <translation>Говорит с работающим сервером по строчному протоколу tankduel (по умолчанию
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
        <translation>replay и bench сначала проверяют свои строки, как check: replay отказывается от
файла со строкой, которая закрыла бы соединение (--send-bad всё равно
отправляет его, затем выходит с кодом 1), bench отказывается от --line, которая
закрыла бы соединение или была бы пропущена.

Код выхода: 0&#xa0;— готово (play: окно закрыто; watch: окно закрыто или Ctrl-C),
1&#xa0;— сбой соединения или сервера либо строка, закрывающая соединение, 2&#xa0;—
неверные аргументы.
</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Запуск:</translation>
    </message>
    <message>
        <source> MODE [options]</source>
        <translation> РЕЖИМ [параметры]</translation>
    </message>
    <message>
        <source>Modes:</source>
        <translation>Режимы:</translation>
    </message>
    <message>
        <source>Common options:</source>
        <translation>Общие параметры:</translation>
    </message>
</context>
<context>
    <name>WatchWindow</name>
    <message>
        <source>Watch stream</source>
        <translation>Поток наблюдения</translation>
    </message>
    <message>
        <source>Watch stream %1</source>
        <translation>Поток наблюдения %1</translation>
    </message>
</context>
</TS>
