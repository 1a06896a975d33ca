"""Helpers of ends_and_bounds_test.sh, one per subcommand:

fill FD            fills the pipe or FIFO open on descriptor FD (one page)
peak OUT ERR CMD   runs CMD with its stdout and stderr in the files OUT and
                   ERR, and prints "STATUS PEAK_KIB" (its peak resident set)
watchers PORT N    holds N watchers of the stream, each with its snapshot;
                   prints "ready", then on a line on stdin aborts them all
                   (SO_LINGER 0) and prints "aborted"
talker PORT        a server that sends each client a line and reads on
"""
import fcntl
import os
import resource
import socket
import struct
import subprocess
import sys
import time

F_SETPIPE_SZ = 1031


def fill(fd):
    fcntl.fcntl(fd, F_SETPIPE_SZ, 4096)
    flags = fcntl.fcntl(fd, fcntl.F_GETFL)
    fcntl.fcntl(fd, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        while True:
            os.write(fd, b'x' * 4096)
    except BlockingIOError:
        pass
    fcntl.fcntl(fd, fcntl.F_SETFL, flags)


def peak(out, err, command):
    with open(out, 'wb') as stdout, open(err, 'wb') as stderr:
        status = subprocess.run(command, stdout=stdout, stderr=stderr).returncode
    used = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print(status if status >= 0 else 128 - status, used)


def connect(port):
    # The hang guard of the script bounds the waits; the stream is up.
    return socket.create_connection(('127.0.0.1', port), timeout=600)


def watchers(port, count):
    held = []
    for _ in range(count):
        s = connect(port)
        data = b''
        while not data.endswith(b'\n\n'):
            more = s.recv(4096)
            if not more:
                sys.exit('closed before its snapshot: %r' % data)
            data += more
        held.append(s)
    print('ready', flush=True)
    sys.stdin.readline()
    for s in held:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
        s.close()
    print('aborted', flush=True)
    sys.stdin.readline()


def talker(port):
    server = socket.create_server(('127.0.0.1', port))
    while True:
        client, _ = server.accept()
        client.sendall(b'hello\n')
        if os.fork() == 0:
            try:
                while client.recv(65536):
                    pass
            finally:
                os._exit(0)
        client.close()


if __name__ == '__main__':
    what, args = sys.argv[1], sys.argv[2:]
    if what == 'fill':
        fill(int(args[0]))
    elif what == 'peak':
        peak(args[0], args[1], args[2:])
    elif what == 'watchers':
        watchers(int(args[0]), int(args[1]))
    elif what == 'talker':
        talker(int(args[0]))
    else:
        sys.exit('unknown: ' + what)
