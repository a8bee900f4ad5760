"""What the sound generators share: running a command quietly and the
command line "SCRIPT OUTDIR [WORKDIR]"."""

import os
import subprocess
import sys
import tempfile


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def main(build, usage):
    """Calls build(outdir, workdir); a temporary workdir unless one is given."""
    if len(sys.argv) < 2:
        sys.exit(usage)
    if len(sys.argv) > 2:
        os.makedirs(sys.argv[2], exist_ok=True)
        build(sys.argv[1], sys.argv[2])
    else:
        with tempfile.TemporaryDirectory() as workdir:
            build(sys.argv[1], workdir)
