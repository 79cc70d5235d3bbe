#!/usr/bin/env python3
"""A cloud backup back-end for trying the program by hand on this machine (never used by the program
itself). It makes a throw-away CA and a certificate for 127.0.0.1 with the openssl command, serves
the three calls under /api and keeps uploaded containers under /depo in a folder of its own.

    python3 tests/backups/yardimci/bulut_deneme_sunucusu.py KLASOR [PORT]

Prints the CA file to pass to the program as NUVELO_EK_KOK_SERTIFIKASI (added to the trusted
roots; certificate checks stay on) and one line per request."""

import datetime
import http.server
import json
import os
import ssl
import subprocess
import sys
import urllib.parse

klasor = os.path.abspath(sys.argv[1])
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8443
depo = os.path.join(klasor, "depo")
os.makedirs(depo, exist_ok=True)
ca, ca_anahtar = os.path.join(klasor, "ca.pem"), os.path.join(klasor, "ca.key")
sertifika, anahtar = os.path.join(klasor, "sunucu.pem"), os.path.join(klasor, "sunucu.key")


def openssl(*arg):
    subprocess.run(["openssl", *arg], check=True, capture_output=True)


if not os.path.exists(ca):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "2",
            "-subj", "/CN=Nuvelo deneme CA", "-keyout", ca_anahtar, "-out", ca)
    istek = os.path.join(klasor, "sunucu.csr")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj", "/CN=127.0.0.1",
            "-keyout", anahtar, "-out", istek)
    uzanti = os.path.join(klasor, "uzanti.cnf")
    with open(uzanti, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", istek, "-CA", ca, "-CAkey", ca_anahtar, "-CAcreateserial", "-days", "2",
            "-extfile", uzanti, "-out", sertifika)

ANAHTAR = os.environ.get("DENEME_ANAHTARI", "deneme-anahtari")


class Isleyici(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, bicim, *arg):
        print("[sunucu]", self.command, self.path.split("?")[0], bicim % arg, flush=True)

    def cevap(self, durum, govde, tur="application/json; charset=utf-8"):
        self.send_response(durum)
        self.send_header("Content-Type", tur)
        self.send_header("Content-Length", str(len(govde)))
        self.end_headers()
        self.wfile.write(govde)

    def json(self, nesne, durum=200):
        self.cevap(durum, json.dumps(nesne, ensure_ascii=False).encode())

    def govde(self):
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def adres(self, ad):
        return f"https://127.0.0.1:{port}/depo/{urllib.parse.quote(ad)}?X-Amz-Signature=deneme"

    def do_POST(self):
        istek = json.loads(self.govde() or b"{}")
        if istek.get("anahtar") != ANAHTAR:
            return self.json({"ok": False, "kod": "KIMLIK", "mesaj": "Bu bilgisayarın bulut kaydı bulunamadı."}, 401)
        cagri = self.path.split("?")[0]
        if cagri == "/api/yedekYukle":
            ad = datetime.date.today().isoformat() + "_" + istek.get("makineKodu", "") + ".nvyd"
            return self.json({"ok": True, "yuklemeler": [{"adres": self.adres(ad), "basliklar": {"x-amz-meta-makine": istek.get("makineKodu", "")}}]})
        if cagri == "/api/yedekListele":
            yedekler = []
            for ad in sorted(os.listdir(depo), reverse=True):
                yedekler.append({"ad": ad, "tur": "gunluk", "tarih": ad[:10], "boyut": os.path.getsize(os.path.join(depo, ad))})
            return self.json({"ok": True, "yedekler": yedekler})
        if cagri == "/api/yedekIndir":
            return self.json({"ok": True, "adres": self.adres(istek.get("ad", ""))})
        self.json({"ok": False, "mesaj": "Bilinmeyen istek."}, 404)

    def dosya(self):
        ad = os.path.basename(urllib.parse.unquote(self.path.split("?")[0][len("/depo/"):]))
        return os.path.join(depo, ad)

    def do_PUT(self):
        veri = self.govde()
        with open(self.dosya(), "wb") as f:
            f.write(veri)
        self.cevap(200, b"", "text/plain")

    def do_GET(self):
        yol = self.dosya()
        if not os.path.exists(yol):
            return self.cevap(404, b"yok", "text/plain")
        with open(yol, "rb") as f:
            self.cevap(200, f.read(), "application/octet-stream")


baglam = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
baglam.load_cert_chain(sertifika, anahtar)
sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", port), Isleyici)
sunucu.socket = baglam.wrap_socket(sunucu.socket, server_side=True)
print("CA:", ca, flush=True)
print(f"https://127.0.0.1:{port}/api", flush=True)
sunucu.serve_forever()
