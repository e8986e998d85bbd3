"""Command line shared by the end-to-end tests."""

import argparse


def parse():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, help="folder of aurivoctl.exe, aurivo.dll and aurivo-probe.exe")
    parser.add_argument("--out", required=True, help="folder for screenshots")
    return parser.parse_args()
