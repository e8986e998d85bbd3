"""Command line shared by the end-to-end tests."""

import argparse


def parse():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, help="folder of aurivoctl.exe, aurivo.dll and aurivo-probe.exe")
    parser.add_argument("--out", required=True, help="folder for screenshots")
    parser.add_argument("--packages", help="folder of the setup programs and portable zips")
    parser.add_argument("--version", help="version of the packages to install")
    parser.add_argument("--upgrade-version", help="version of the packages to upgrade to")
    return parser.parse_args()


def parse_with_bin32():
    """The tests of both widths: --bin is the 64-bit tree's, --bin32 the
    32-bit tree's, whose controller starts the 64-bit host."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, help="folder of aurivo64.dll and aurivohost64.exe")
    parser.add_argument("--bin32", required=True, help="folder of aurivoctl.exe, aurivo.dll and aurivo-probe.exe")
    parser.add_argument("--out", required=True, help="folder for screenshots")
    return parser.parse_args()
