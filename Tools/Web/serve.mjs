// Serves the built page on the loopback address only, compressed as a real host would serve it
// (gzip when the browser accepts it), with the types a browser needs for wasm and the manifest.
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 or none: a free one). Prints the address.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.ttf': 'font/ttf', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};
const packed = new Map();  // path -> {mtime, gzip}

const server = createServer(async (request, response) => {
  try {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    // Nothing outside the site folder, whatever the address says.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    const info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      // The service worker keeps the game; the server always answers with the newest build.
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    // Revalidation answers 304 when nothing changed, so the service worker's install (and any
    // later check) does not fetch the game a second time.
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    headers['ETag'] = tag;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body = await readFile(file);
    const gzipOk = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (gzipOk && !/\.(png)$/.test(file)) {
      let entry = packed.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) {
        entry = {mtime: info.mtimeMs, gzip: gzipSync(body, {level: 9})};
        packed.set(file, entry);
      }
      body = entry.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch (e) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
