#!/usr/bin/env python3
"""Hostile participants of a network session, for the journeys.

They speak the session's wire protocol (each message one send, answered by
"Ack Message"; a client greets on two connections and asks to synchronise)
and then misbehave. Each prints one line per step to standard output, so the
journey can follow it, and ends by itself.

  half <port> <name> <seconds> <interval>
      a client that sends the object tag and half an object every <interval>
      seconds for <seconds>, and never answers what the master passes on.
  silent <port> <count> <seconds>
      <count> connections that never greet, held open for <seconds>.
  flood <port> <name> <seconds> <size>
      a client that sends <size>-byte messages as fast as the socket takes
      them for <seconds>, without waiting for the answers.
  halfmaster <port> <seconds> <interval> <object file>
      a master that answers the program's greetings, then sends the object
      tag and half an object every <interval> seconds for <seconds>, then
      the tag and the whole object of the file.
"""
import select
import socket
import sys
import threading
import time

ACK = b"Ack Message"
ANSWER_WAIT = 5.0


def say(*words):
    print(*words, flush=True)


def connect(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=ANSWER_WAIT)
    sock.settimeout(ANSWER_WAIT)
    return sock


def exchange(sock, text):
    """Sends one message and waits for its answer; the answer or None."""
    sock.sendall(text)
    try:
        answer = sock.recv(128)
    except socket.timeout:
        return None
    return answer or None


def join(port, name):
    first = connect(port)
    if exchange(first, name.encode() + b" first time") != ACK:
        raise SystemExit("first greeting not answered")
    second = connect(port)
    if exchange(second, name.encode() + b" second time") != ACK:
        raise SystemExit("second greeting not answered")
    if exchange(first, b"Ncom Client Sync") != ACK:
        raise SystemExit("synchronisation not answered")
    say("joined")
    return first, second


def half_object(number):
    return b"[OBJECT HALF%d\n    [POLYGON 3\n        [0 0 0]\n" % number


def drip(sock, seconds, interval):
    """The tag and half an object every interval seconds on sock."""
    end = time.monotonic() + seconds
    number = 0
    while time.monotonic() < end:
        number += 1
        if exchange(sock, b"KelmoOT") != ACK or exchange(sock, half_object(number)) != ACK:
            say("unanswered", number)
            return number
        say("half", number)
        time.sleep(interval)
    return number


def run_half(port, name, seconds, interval):
    first, second = join(port, name)
    # `second` is kept open and never read: what the master passes on stays
    # unanswered.
    say("done", drip(first, float(seconds), float(interval)))
    second.close()
    first.close()


def run_silent(port, count, seconds):
    # Connected without waiting: a master that accepts slowly leaves them
    # queued, which is what is tested.
    held = []
    for _ in range(int(count)):
        sock = socket.socket()
        sock.setblocking(False)
        sock.connect_ex(("127.0.0.1", int(port)))
        held.append(sock)
    say("open", len(held))
    time.sleep(float(seconds))
    say("done")


def keep_reading(sock, stop, answer):
    """Reads whatever comes on sock until stop is set; answers each read
    with the acknowledgement when answer is true."""
    while not stop.is_set():
        # Waited for here, so the socket's own time-out stays the sender's.
        if not select.select([sock], [], [], 0.2)[0]:
            continue
        try:
            if not sock.recv(65536):
                return
            if answer:
                sock.sendall(ACK)
        except OSError:
            return


def run_flood(port, name, seconds, size):
    first, second = join(port, name)
    stop = threading.Event()
    # The master's answers are read and thrown away, so that its sends
    # never block: what is tested is the flood.
    reader = threading.Thread(target=keep_reading, args=(first, stop, False))
    reader.start()
    chunk = b"f" * int(size)
    sent = 0
    end = time.monotonic() + float(seconds)
    try:
        while time.monotonic() < end:
            first.sendall(chunk)
            sent += len(chunk)
    except OSError as error:
        say("stopped", error)
    stop.set()
    reader.join()
    say("done", sent)
    second.close()
    first.close()


def run_halfmaster(port, seconds, interval, object_file):
    with open(object_file, "rb") as f:
        whole = f.read()
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", int(port)))
    listener.listen(4)
    say("listening")
    listener.settimeout(60)
    first, _ = listener.accept()
    first.settimeout(ANSWER_WAIT)
    first.recv(128)
    first.sendall(ACK)
    second, _ = listener.accept()
    second.settimeout(ANSWER_WAIT)
    second.recv(128)
    second.sendall(ACK)
    say("joined")
    stop = threading.Event()
    # Whatever the client sends on its first connection is answered.
    answering = threading.Thread(target=keep_reading, args=(first, stop, True))
    answering.start()
    count = drip(second, float(seconds), float(interval))
    whole_answered = exchange(second, b"KelmoOT") == ACK and exchange(second, whole) == ACK
    say("whole", "answered" if whole_answered else "unanswered")
    say("done", count)
    # Held until the journey is over with the program.
    time.sleep(30)
    stop.set()
    answering.join()


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    runs = {"half": run_half, "silent": run_silent, "flood": run_flood,
            "halfmaster": run_halfmaster}
    runs[mode](int(args[0]), *args[1:])


if __name__ == "__main__":
    main()
