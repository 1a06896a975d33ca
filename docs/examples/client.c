/* A tankduel client: the red tank turns to the right, drives a little, and
 * fires one shell at the blue tank's start place. The shell is parked once it
 * has hit, since every further shell line inside the tank would score again.
 *
 * Build: cc -o client client.c
 * Usage: ./client [HOST [PORT]]   (default localhost 1234)
 */
#define _POSIX_C_SOURCE 200809L
#include <netdb.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

enum { RED = 1, BLUE = 2 };   /* the player digit */
enum { TANK = 0, SHELL = 1 }; /* the object digit */
enum { BLUE_TANK_X = 280, BLUE_TANK_Y = 128, TANK_SIZE = 30 };

static int connect_to(const char *host, const char *port)
{
    struct addrinfo hints = {0}, *list, *a;
    int fd = -1, error;

    hints.ai_socktype = SOCK_STREAM;
    error = getaddrinfo(host, port, &hints, &list);
    if (error != 0) {
        fprintf(stderr, "client: %s: %s\n", host, gai_strerror(error));
        return -1;
    }
    for (a = list; a != NULL && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(list);
    if (fd < 0)
        perror("client: connect");
    return fd;
}

/* Whole numbers only: the server reads fractions with its own decimal symbol. */
static void send_line(int fd, int player, int thing, int x, int y, int angle)
{
    const struct timespec tick = {0, 1000000000L / 60}; /* 60 lines a second */
    char line[64];
    int length = snprintf(line, sizeof line, "%d%d%d %d;%d\n", player, thing, x, y, angle);

    /* MSG_NOSIGNAL: a connection the server closed gives EPIPE, not SIGPIPE. */
    if (send(fd, line, length, MSG_NOSIGNAL) != length) {
        perror("client: send");
        exit(1);
    }
    nanosleep(&tick, NULL);
}

static int inside_blue_tank(int x, int y)
{
    return BLUE_TANK_X < x && x < BLUE_TANK_X + TANK_SIZE
        && BLUE_TANK_Y < y && y < BLUE_TANK_Y + TANK_SIZE;
}

int main(int argc, char **argv)
{
    int fd = connect_to(argc > 1 ? argv[1] : "localhost", argc > 2 ? argv[2] : "1234");
    int x = 8, y = 128, angle, shell_x; /* the red tank's start place, gun up */
    char byte;

    if (fd < 0)
        return 1;
    for (angle = 3; angle <= 90; angle += 3) /* turn right until the gun points right */
        send_line(fd, RED, TANK, x, y, angle);
    while (x < 40) { /* drive along the gun */
        x += 2;
        send_line(fd, RED, TANK, x, y, 90);
    }
    /* The shell's corner, so that it sits on the tip of the gun, flying right. */
    for (shell_x = x + 24; shell_x < 367; shell_x += 7) {
        send_line(fd, RED, SHELL, shell_x, y + 8, 90);
        if (inside_blue_tank(shell_x, y + 8))
            break; /* that line scored */
    }
    send_line(fd, RED, SHELL, -100, -100, 90); /* parked out of sight */

    /* The server never answers: it closes once it has handled every line. */
    shutdown(fd, SHUT_WR);
    while (recv(fd, &byte, 1, 0) > 0)
        ;
    close(fd);
    return 0;
}
