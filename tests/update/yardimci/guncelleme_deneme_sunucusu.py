#!/usr/bin/env python3
"""A local update host for trying the update by hand: an HTTPS server on 127.0.0.1 with a
certificate from a CA made here with the openssl command, serving "surum.json" and an installer.

    python3 tests/update/yardimci/guncelleme_deneme_sunucusu.py KLASOR [--surum 9.0.0] [--port 8443]
        [--bozuk-ozet] [--yavas]

KLASOR receives ca.pem, the server's key and certificate, and a data folder "veri" whose
kurulum.ini points at this server. Start the program with
    NUVELO_VERI_KLASORU=KLASOR/veri NUVELO_EK_KOK_SERTIFIKASI=KLASOR/ca.pem
The CA is only ADDED to the program's trusted roots; no check is switched off. The "installer" is
a small shell script that writes KLASOR/kurulum_calisti.txt with its arguments (on Windows the
real installer is an .exe).
"""
import argparse
import hashlib
import http.server
import os
import ssl
import subprocess
import sys
import time


def sertifikalari_yap(klasor):
    ca_key, ca_pem = os.path.join(klasor, "ca.key"), os.path.join(klasor, "ca.pem")
    key, csr, pem = (os.path.join(klasor, n) for n in ("sunucu.key", "sunucu.csr", "sunucu.pem"))
    ext = os.path.join(klasor, "ext.cnf")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    calistir = lambda *a: subprocess.run(a, check=True, capture_output=True)
    calistir("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca_pem,
             "-days", "2", "-subj", "/CN=Nuvelo deneme CA")
    calistir("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
    calistir("openssl", "x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-CAcreateserial", "-out", pem,
             "-days", "2", "-extfile", ext)
    return key, pem


def main():
    p = argparse.ArgumentParser()
    p.add_argument("klasor")
    p.add_argument("--surum", default="9.0.0")
    p.add_argument("--port", type=int, default=8443)
    p.add_argument("--bozuk-ozet", action="store_true")
    p.add_argument("--yavas", action="store_true", help="send the installer slowly, to watch the progress")
    a = p.parse_args()
    klasor = os.path.abspath(a.klasor)
    os.makedirs(os.path.join(klasor, "veri"), exist_ok=True)
    key, pem = sertifikalari_yap(klasor)
    adres = f"https://127.0.0.1:{a.port}"
    with open(os.path.join(klasor, "veri", "kurulum.ini"), "w") as f:
        f.write(f"[kurulum]\nsube=Merkez\nguncelleme_adresi={adres}/nuvelo/\n")

    iz = os.path.join(klasor, "kurulum_calisti.txt")
    kurulum = (f"#!/bin/sh\necho \"$@\" > '{iz}'\n").encode() + b"#" * 3_000_000 + b"\n"
    ozet = "0" * 64 if a.bozuk_ozet else hashlib.sha256(kurulum).hexdigest()
    manifest = (f'{{"surum": "{a.surum}", "indirme": "{adres}/nuvelo/NuveloKurulum.exe?imza=deneme", '
                f'"sha256": "{ozet.upper()}", "notlar": "Deneme"}}').encode()

    class Isleyici(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            yol = self.path.split("?")[0]
            govde = {"/nuvelo/surum.json": manifest, "/nuvelo/NuveloKurulum.exe": kurulum}.get(yol)
            if govde is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Length", str(len(govde)))
            self.end_headers()
            if a.yavas and yol.endswith(".exe"):
                for i in range(0, len(govde), 100_000):
                    self.wfile.write(govde[i:i + 100_000])
                    self.wfile.flush()
                    time.sleep(0.2)
            else:
                self.wfile.write(govde)

    sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), Isleyici)
    baglam = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    baglam.load_cert_chain(pem, key)
    sunucu.socket = baglam.wrap_socket(sunucu.socket, server_side=True)
    print(f"{adres}/nuvelo/surum.json  (veri: {klasor}/veri, ca: {klasor}/ca.pem)", flush=True)
    sunucu.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
