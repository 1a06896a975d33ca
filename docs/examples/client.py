#!/usr/bin/env python3
"""A tankduel client: the red tank turns to the right, drives a little, and
fires one shell at the blue tank's start place. The shell is parked once it
has hit, since every further shell line inside the tank would score again.

Usage: client.py [HOST [PORT]]   (default localhost 1234)
"""
import socket
import sys
import time

RED, BLUE = 1, 2  # the player digit
TANK, SHELL = 0, 1  # the object digit
BLUE_TANK = (280, 128)  # the blue tank's start place: the corner of its 30 by 30 box


def send(sock, player, thing, x, y, angle):
    # Whole numbers only: the server reads fractions with its own decimal symbol.
    sock.sendall(f"{player}{thing}{x} {y};{angle}\n".encode("ascii"))
    time.sleep(1 / 60)  # a steady 60 lines a second, so the window shows the moves


def inside(x, y, box):
    left, top = box
    return left < x < left + 30 and top < y < top + 30


def play(sock):
    x, y = 8, 128  # the red tank's start place, gun up
    for angle in range(3, 91, 3):  # turn right until the gun points right
        send(sock, RED, TANK, x, y, angle)
    for x in range(10, 41, 2):  # drive along the gun
        send(sock, RED, TANK, x, y, 90)
    # The shell's corner, so that it sits on the tip of the gun, flying right.
    for shell_x in range(x + 24, 367, 7):
        send(sock, RED, SHELL, shell_x, y + 8, 90)
        if inside(shell_x, y + 8, BLUE_TANK):
            break  # that line scored
    send(sock, RED, SHELL, -100, -100, 90)  # parked out of sight


def main():
    host = sys.argv[1] if len(sys.argv) > 1 else "localhost"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 1234
    try:
        with socket.create_connection((host, port)) as sock:
            play(sock)
            # The server never answers: it closes once it has handled every line.
            sock.shutdown(socket.SHUT_WR)
            sock.recv(1)
    except OSError as error:
        sys.exit(f"client.py: {host} port {port}: {error}")


if __name__ == "__main__":
    main()
