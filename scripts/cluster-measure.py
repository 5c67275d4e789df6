#!/usr/bin/env python3
"""Measures a headless render cluster: N "orvix-link play" nodes on loopback follow tracking sent
at 60 Hz with jitter; counts the frames in which any two nodes' camera poses differ, and the frames
by which a secondary node applies a datagram later than the primary (the replication's latency).

    python3 scripts/cluster-measure.py [--orvix-link PATH] [--nodes 4] [--frames 10000] [--rate 240]

Prints one JSON line: {"nodes":..,"frames":..,"frames_compared":..,"frames_differing":..,
"datagrams_sent":..,"datagrams_seen":..,"added_latency_frames":{"max":..,"mean":..}}.
Sends to 127.0.0.1 only.
"""

import argparse
import json
import math
import os
import random
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def FreeUdpPort():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as Probe:
        Probe.bind(("127.0.0.1", 0))
        return Probe.getsockname()[1]


def CameraDatagram(Index):
    """A native camera datagram whose X position (metres) is its index, in centimetres."""
    Bytes = bytearray(64)
    Bytes[0:4] = b"OVXC"
    Bytes[4] = 1
    Bytes[5] = 1
    Angle = Index * 0.02
    struct.pack_into("<3d", Bytes, 12, Index * 0.01, 3.0 * math.sin(Angle), 1.5)
    struct.pack_into("<4f", Bytes, 36, 0.0, 0.0, 0.0, 1.0)
    struct.pack_into("<3f", Bytes, 52, 40.0, 16.0 / 9.0, 0.0)
    return bytes(Bytes)


def Main():
    Parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    Parser.add_argument("--orvix-link", default=os.path.join(ROOT, "build", "release", "Standalone", "Cli", "orvix-link"))
    Parser.add_argument("--nodes", type=int, default=4)
    Parser.add_argument("--frames", type=int, default=10000)
    Parser.add_argument("--rate", type=float, default=240.0)
    Options = Parser.parse_args()

    Project = tempfile.mkdtemp(prefix="orvix-cluster-")
    TrackingPort = FreeUdpPort()
    ClusterPort = FreeUdpPort()
    os.makedirs(os.path.join(Project, "Config"))
    with open(os.path.join(Project, "Config", "DefaultGame.ini"), "w") as Ini:
        Ini.write(f"[/Script/OrvixLink.OrvixLinkSettings]\nPort={TrackingPort}\nbSendNdi=False\n")

    Common = ["play", "--project", Project, "--json", "--rate", str(Options.rate), "--frames", str(Options.frames),
              "--cluster", f"127.0.0.1:{ClusterPort}"]
    Ids = ["node_0"] + [f"node_{Index}" for Index in range(1, Options.nodes)]
    Nodes = []
    for Id in Ids[1:]:
        Out = open(os.path.join(Project, Id + ".jsonl"), "w")
        Nodes.append((Id, Out, subprocess.Popen([Options.orvix_link] + Common + ["--cluster-node", Id], stdout=Out)))
    Out = open(os.path.join(Project, Ids[0] + ".jsonl"), "w")
    Nodes.insert(0, (Ids[0], Out, subprocess.Popen(
        [Options.orvix_link] + Common + ["--cluster-node", Ids[0], "--cluster-primary", "--cluster-nodes", str(Options.nodes)],
        stdout=Out)))

    Stop = threading.Event()
    Sent = [0]

    def Track():
        Random = random.Random(60)
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as Sender:
            Index = 0
            while not Stop.is_set():
                Index += 1
                Sender.sendto(CameraDatagram(Index), ("127.0.0.1", TrackingPort))
                Sent[0] = Index
                time.sleep(max(0.0, 1.0 / 60.0 + Random.uniform(-0.006, 0.006)))

    Tracker = threading.Thread(target=Track)
    Tracker.start()
    for Id, Out, Process in Nodes:
        Process.wait(timeout=Options.frames / Options.rate * 20 + 120)
        Out.close()
    Stop.set()
    Tracker.join()

    # Pose and the datagram it came from, by cluster frame, per node.
    Frames = {}
    for Id in Ids:
        Frames[Id] = {}
        with open(os.path.join(Project, Id + ".jsonl")) as File:
            for Line in File:
                Frame = json.loads(Line)
                Sequence = Frame.get("cluster_frame", 0)
                if Sequence and "location" in Frame:
                    Frames[Id][Sequence] = (json.dumps([Frame["location"], Frame["rotation"], Frame.get("focal_length")]),
                                            round(Frame["location"][0]))
    Shared = set.intersection(*(set(Node) for Node in Frames.values()))
    Differing = sum(1 for Sequence in Shared if len({Frames[Id][Sequence][0] for Id in Ids}) > 1)

    # For each datagram, the first cluster frame each node showed it in.
    def FirstShown(Id):
        First = {}
        for Sequence in sorted(Frames[Id]):
            First.setdefault(Frames[Id][Sequence][1], Sequence)
        return First

    Primary = FirstShown(Ids[0])
    Delays = []
    for Id in Ids[1:]:
        Secondary = FirstShown(Id)
        for Datagram, Sequence in Primary.items():
            if Datagram in Secondary and Datagram != 0 and Sequence in Shared:
                Delays.append(Secondary[Datagram] - Sequence)
    print(json.dumps({
        "nodes": Options.nodes, "frames": Options.frames, "rate": Options.rate, "frames_compared": len(Shared),
        "frames_differing": Differing, "datagrams_sent": Sent[0], "datagrams_seen": len(Primary),
        "added_latency_frames": {"max": max(Delays) if Delays else None,
                                 "mean": (sum(Delays) / len(Delays)) if Delays else None},
    }))
    return 0 if Differing == 0 else 1


if __name__ == "__main__":
    sys.exit(Main())
